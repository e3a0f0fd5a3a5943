/*
 * Holds the one set of point options that both result screens share: loadPointResultSettings()
 * refreshes it from the meet settings, and chosenClass() reads the stored class text back as a
 * number.
 */
#include "points/point_result_settings.h"

#include "common/settings_cache.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "points/point_result_lookups.h"

namespace points {

PointResultSettings& pointResultSettings()
{
    static PointResultSettings settings;
    return settings;
}

void loadPointResultSettings()
{
    Ｓｙｓｄ取得(1);
    PointResultSettings& s = pointResultSettings();
    s.gPntSetCode = swgene::gSysd[42].toString();
    s.gPntMode = swgene::gSysd[44].toString();
    s.gPntUnit = swgene::gSysd[43].toString();
    // A unit without captions leaves the previous ones standing.
    if (const std::optional<TargetCaptions> captions = targetCaptions(s.gPntUnit)) {
        s.gPntCodeCaption = captions->code;
        s.gPntNameCaption = captions->name;
    }
}

std::optional<int> chosenClass()
{
    if (!クラス有無取得())
        return std::nullopt;
    // "00" and text that is not a number both give 0.
    return pointResultSettings().gPntClassText.trimmed().toInt();
}

} // namespace points
