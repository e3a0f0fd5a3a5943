/*
 * Turns the texts of the shown point system into what is registered, and compares them with a
 * snapshot to tell whether anything was edited.
 */
#include "points/point_system_rules.h"

namespace points {

PointTexts registeredTexts(const ShownSystem& shown)
{
    PointTexts texts;
    texts[0] = shown.name.trimmed();
    // "9.5" becomes " 9.5"; "12.0" becomes " 12.0" and loses the blank again.
    for (size_t k = 0; k < 20; ++k)
        texts[k + 1] = (QLatin1Char(' ') + shown.places[k]).right(4);
    return texts;
}

bool pointSysUnchanged(bool isNew, const ShownSystem& shown, const ShownSystem& snapshot)
{
    if (isNew) {
        if (!shown.name.isEmpty())
            return false;
        for (const QString& place : shown.places)
            if (place.trimmed() != QStringLiteral("0.0"))
                return false;
        return true;
    }
    return shown.name == snapshot.name && shown.places == snapshot.places;
}

} // namespace points
