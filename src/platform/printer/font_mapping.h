#pragma once
// The face names the programs ask for, mapped to the Japanese faces installed here.
// The mapping's requested names, in table order, are the printer's font list.

#include <QString>
#include <QStringList>

#include <vector>

namespace printer {

struct FaceMapping {
    QString requested; // as the screens and templates name it ("ＭＳ ゴシック")
    QString installed; // the installed family that draws it ("IPAGothic")
};

const std::vector<FaceMapping>& faceMappings();

// Registers every mapping with QFont::insertSubstitution. Both programs and the report
// control call it once before they draw; calling it again changes nothing.
void installFontSubstitutions();

// The requested names in table order: the font list that face-picking rules run over.
QStringList printerFontNames();

// The installed family for a requested name; the name itself when it has no mapping.
QString installedFace(const QString& requested);

} // namespace printer
