/*
 * Sets swgene::gKyogiInfo for the heat about to open and steps it on afterwards. SUB_KyogiInfoSet
 * checks the touch-pad setting, fills the record, then loads the class's record names, so a
 * failure in that last step leaves the new event already set.
 */
#include "live/online_event.h"

#include "common/conversion.h"
#include "common/record_names.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/ui/message_box.h"

namespace live {

namespace {

constexpr int kRecordNamesLocked = 3211;

bool touchPadSettingKnown()
{
    const short setting = FNC_StrToInt(swgene::gSysd[3].toString());
    return setting >= 1 && setting <= 4;
}

} // namespace

OnlineEventSet SUB_KyogiInfoSet(const results::ProgrammeEvent& event, const QString& heatText, QString& caption)
{
    if (!touchPadSettingKnown()) {
        ui::msgBox(QStringLiteral("タッチ板の設定が正しくありません。大会設定を確認して下さい。"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Exclamation, QString());
        return OnlineEventSet::TouchPadRefused;
    }
    caption = results::setCurrentEvent(event, heatText, クラス名取得(static_cast<short>(event.classNo)));
    const int loaded = FNC_KirokuMeishoLoad(static_cast<short>(event.classNo));
    if (loaded == kRecordNamesLocked) {
        ui::msgBox(QStringLiteral("新記録処理が開かれています、新記録処理を終了してください。"), ui::MsgButtons::Ok,
                   ui::MsgIcon::None, QString());
        return OnlineEventSet::RecordNamesLocked;
    }
    return loaded > 0 ? OnlineEventSet::RecordNamesFailed : OnlineEventSet::Ready;
}

// Heat 2 of 5 becomes " 3"; heat 5 of 5 in event 7 becomes heat 1 of event "  8". Only entries 1
// and 6 change, so the others still describe the old event until SUB_KyogiInfoSet runs again.
void SUB_NextKumiSet()
{
    auto& info = swgene::gKyogiInfo;
    const int heat = FNC_StrToInt(info[6]);
    if (heat >= FNC_StrToInt(info[12]) || heat < 1) {
        info[1] = (QStringLiteral("   ") + QString::number(FNC_StrToInt(info[1]) + 1)).right(3);
        info[6] = QStringLiteral("1");
    } else {
        info[6] = (QStringLiteral("  ") + QString::number(heat + 1)).right(2);
    }
}

} // namespace live
