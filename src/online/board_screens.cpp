/*
 * Fills the record list of a scoreboard screen and makes a programme event the current one,
 * together with the record names of its class.
 */
#include "online/board_screens.h"

#include "common/conversion.h"
#include "common/record_names.h"
#include "common/swgene.h"
#include "platform/ui/message_box.h"
#include "results/record_tables.h"

#include <QListWidget>

namespace online {

namespace {

constexpr int kRecordNamesLocked = 3211;

} // namespace

void showRecordList(QListWidget& list, const RecordTimeTable& table, short classNo)
{
    list.clear();
    list.addItems(results::recordListLines(table, classNo));
    // The setting counts kinds from 1 and rows count from 0: kind 3 selects row 2, while 0 gives
    // -1 and selects nothing.
    const int top = FNC_FieldConv(swgene::gSysd[13], kFieldInteger, 0).toInt() - 1;
    if (top >= 0 && top < list.count()) {
        list.scrollToItem(list.item(top), QAbstractItemView::PositionAtTop);
        list.setCurrentRow(top);
    }
}

bool boardKyogiInfoSet(const results::ProgrammeEvent& event, const QString& boxText)
{
    results::setCurrentEvent(event, boxText, QString());
    // Any result above 0 is reported as a failure to the caller; the locked case alone also shows
    // a message.
    const int loaded = FNC_KirokuMeishoLoad(static_cast<short>(event.classNo));
    if (loaded == kRecordNamesLocked)
        ui::msgBox(QStringLiteral("新記録処理が開かれています、新記録処理を終了してください。"), ui::MsgButtons::Ok,
                   ui::MsgIcon::None, QString());
    return loaded > 0;
}

} // namespace online
