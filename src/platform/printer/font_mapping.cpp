/*
 * Keeps one fixed table of face names and uses it both for direct lookup and for Qt's own font
 * substitution, so text asked for under a requested name is drawn with an installed family. The
 * table is built on first use, and all the other functions here walk it in order.
 */
#include "platform/printer/font_mapping.h"

#include <QFont>

namespace printer {

const std::vector<FaceMapping>& faceMappings()
{
    // Fixed-pitch faces first in each kind, as a printer lists them; vertical ("@") and
    // proportional ("Ｐ") faces map to the same families.
    static const std::vector<FaceMapping> table = {
        {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic")},
        {QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho")},
        {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")},
        {QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho")},
        {QStringLiteral("@ＭＳ ゴシック"), QStringLiteral("IPAGothic")},
        {QStringLiteral("@ＭＳ 明朝"), QStringLiteral("IPAMincho")},
        {QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic")},
        {QStringLiteral("MS Mincho"), QStringLiteral("IPAMincho")},
        {QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic")},
        {QStringLiteral("MS PMincho"), QStringLiteral("IPAPMincho")},
    };
    return table;
}

void installFontSubstitutions()
{
    for (const FaceMapping& m : faceMappings())
        if (!QFont::substitutes(m.requested).contains(m.installed))
            QFont::insertSubstitution(m.requested, m.installed);
}

// Several requested names share an installed family, so this list is longer than the set of faces
// behind it.
QStringList printerFontNames()
{
    QStringList names;
    for (const FaceMapping& m : faceMappings())
        names << m.requested;
    return names;
}

// The comparison is exact and case-sensitive: "MS Gothic" gives "IPAGothic", while "ms gothic"
// comes back unchanged.
QString installedFace(const QString& requested)
{
    for (const FaceMapping& m : faceMappings())
        if (m.requested == requested)
            return m.installed;
    return requested;
}

} // namespace printer
