#pragma once
// The settings of this system's settings files that name a folder, written with the
// backslash that ends it: SWIM.INI's meet-data root, report folder and the folders of the
// television and remote display outputs, CRSYS.ini's meet-data root. A file that reads both
// as CP932 and as UTF-8 is read in the reading in which such a folder ends in its backslash.

#include <QStringView>

namespace ini {

// Sections and keys found without regard to case or surrounding blanks.
bool namesFolder(QStringView section, QStringView key);

} // namespace ini
