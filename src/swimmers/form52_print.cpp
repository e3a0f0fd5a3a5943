// Form52: the search-order list of the result list, through the work table 検索順一覧.

#include "swimmers/form52.h"

#include "common/db_procedure.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"
#include "swimmers/search_order_list.h"
#include "swimmers/swimmer_search.h"

#include <QComboBox>
#include <QDateTime>
#include <QListWidget>

namespace swimmers {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// Returns the first field of the first row found for the number, or an empty text when there is
// none, so an unregistered number yields a blank name.
QString nameOf(const QString& sql, int number)
{
    auto rs = swgene::gDB->openRecordset(sql, dao::RecordsetType::Snapshot, dao::RecordsetOption::ReadOnly, {number});
    return rs.eof() ? QString() : rs.field(0).toString();
}

} // namespace

void Form52::printList()
{
    // Also reached after a refused or failed search, since search() empties the list first.
    if (List1->count() == 0) {
        ui::msgBox(u8("検索されたデータはありません"), ui::MsgButtons::Ok, ui::MsgIcon::None, windowTitle());
        Combo1->setFocus();
        return;
    }
    QString firstDay;
    const int choice = 大会設定取得(firstDay);
    std::vector<int> numbers;
    // The numbers are taken from the top row down, which keeps the print in the order of the list.
    for (int k = 0; k < List1->count(); ++k)
        numbers.push_back(List1->item(k)->data(Qt::UserRole).toInt());
    ListNames names{
        [](int n) { return nameOf(QStringLiteral("SELECT 加盟団体名称 FROM 加盟団体 WHERE 加盟団体番号 = ?"), n); },
        [](int n) { return nameOf(QStringLiteral("SELECT 団体名 FROM 団体 WHERE 団体番号 = ?"), n); }};
    // The item code counts from 1 and the box from 0: item 3 has its caption at index 2.
    SearchOrderRows rows(searchItem_, Combo2->itemText(searchItem_ - 1), pattern_, choice,
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm")), std::move(names));
    DbProcedure proc(windowTitle(), DbProcedure::Kind::Editor);
    proc.setDataLine(dberr::dataLine(u8("印刷テーブル")));
    proc.setOnError([] { ui::setHourglass(false); });
    proc.run([&] {
        // The work table has to be filled before the report runs and cleared only after it.
        writeSearchOrderTable(*swgene::gDB, *swgene::gPrintDB, numbers, rows);
        CrystalReport1.setDataFiles(0, swgene::gPrintMdbPath);
        CrystalReport1.setReportFileName(swgene::gPntPath + u8("一覧検索順.rpt"));
        try {
            CrystalReport1.setAction(1);
        } catch (...) {
            // The rows are cleared on failure too, and the exception then goes on to proc.run(),
            // which handles it.
            clearSearchOrderTable(*swgene::gPrintDB);
            throw;
        }
        // Reached only when the report action did not throw, so the table is cleared once on
        // either path.
        clearSearchOrderTable(*swgene::gPrintDB);
    });
}

} // namespace swimmers
