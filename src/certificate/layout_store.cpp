/*
 * Stores, reads, lists, renames and deletes layouts, each spread over five tables that share
 * SaveNumber. A new layout takes its number from nextLayoutNumber, and insertLayout then writes
 * one row per table under it. The settings row is written by column name but read by column
 * position, so the constants for both must agree. 全体フォント keeps the number of the decided layout,
 * and deleteLayout resets it when that layout goes.
 */
#include "certificate/layout_store.h"

#include "common/conversion.h"
#include "common/db_procedure.h"
#include "platform/dao/database.h"
#include "platform/platform_error.h"

namespace crs {

namespace {

constexpr std::array<const char*, 4> kRankColumns = {"FLDB", "FLDC", "FLDD", "FLDE"};
constexpr std::array<const char*, 8> kTextColumns = {"FLDF", "FLDG", "FLDH", "FLDI",
                                                     "FLDJ", "FLDK", "FLDL", "FLDM"};
// These positions rely on the column order that "select *" returns for CRS210; a column inserted
// before FLDN would shift what loadPrintSettings reads.
constexpr int kFirstRankPosition = 2; // FLDB .. FLDN stand at positions 2 .. 14
constexpr int kPaperPosition = 14;

QString col(const char* name) { return QString::fromUtf8(name); }

// The ranks come as checked numbers in their own argument, and settings.ranks is not read. The
// recordset must already be in edit or add mode, and the caller calls update().
void writeSettings(dao::Recordset& rs, const std::array<short, 4>& ranks, const PrintSettings& settings)
{
    for (size_t i = 0; i < ranks.size(); ++i)
        rs.setField(col(kRankColumns[i]), ranks[i]);
    for (size_t i = 0; i < kTextColumns.size(); ++i)
        rs.setField(col(kTextColumns[i]), settings.texts[i]);
    rs.setField(QStringLiteral("FLDN"), FNC_SheetCode(settings.paper));
}

// Adds one row whose columns are filled by `fill`, as one step of the procedure.
template <typename Fill>
void addRow(dao::Database& db, DbProcedure& proc, const QString& sql, Fill fill)
{
    dao::Recordset rs = db.openRecordset(sql);
    proc.step([&] {
        // The row is started and filled just when no edit is pending. If the step body runs with
        // one still open, it goes straight to update() with the values already set.
        if (rs.editMode() == dao::EditMode::None) {
            rs.addNew();
            fill(rs);
        }
        rs.update();
    });
}

QString byNumber(const char* table, short number)
{
    return QStringLiteral("select * from ") + col(table) + QStringLiteral(" where SaveNumber=") + QString::number(number);
}

} // namespace

short nextLayoutNumber(dao::Database& db)
{
    dao::Recordset rs = db.openRecordset(QStringLiteral("select SaveNumber from CRS210 order by SaveNumber"),
                                         dao::RecordsetType::Snapshot);
    // An empty table has no last row to move to, so this case must be settled before moveLast().
    if (rs.eof())
        return 1;
    // Thanks to the ascending order the last row has the highest number. With 1, 2 and 5 stored
    // the result is 6; the gap at 3 is not filled.
    rs.moveLast();
    // The sum is formed as an int, so 32767 + 1 gives 32768 and is caught below instead of
    // wrapping in a short.
    const int next = FNC_FieldConv(rs.field(0), kFieldInteger, 0).toInt() + 1;
    if (next > 32767)
        throw platform::Error(6, QStringLiteral("オーバーフローしました。"));
    return short(next);
}

// The caller sets layout.number beforehand, normally from nextLayoutNumber. No transaction is
// opened here; the five rows are five separate steps.
void insertLayout(dao::Database& db, DbProcedure& proc, const NewLayout& layout)
{
    const short n = layout.number;
    addRow(db, proc, byNumber("保存名", n), [&](dao::Recordset& rs) {
        rs.setField(QStringLiteral("SaveNumber"), n);
        rs.setField(QStringLiteral("taikai_no"), layout.meetNo);
        rs.setField(QStringLiteral("savename"), layout.name);
    });
    // The meet number is stored a second time here as FLDA; layoutsOf filters on taikai_no in 保存名.
    addRow(db, proc, byNumber("CRS210", n), [&](dao::Recordset& rs) {
        rs.setField(QStringLiteral("SaveNumber"), n);
        rs.setField(QStringLiteral("FLDA"), layout.meetNo);
        writeSettings(rs, layout.ranks, layout.settings);
    });
    addRow(db, proc, byNumber("フォント", n), [&](dao::Recordset& rs) {
        rs.setField(QStringLiteral("SaveNumber"), n);
        // Columns come from the same item table that SUB_LayoutLoad reads with, so both sides
        // follow a change to it. The first item gets タイトルS = 70.
        for (const LayoutItem& item : layoutItems()) {
            const QString prefix = col(item.fontPrefix);
            rs.setField(prefix + u'F', newLayoutFont());
            rs.setField(prefix + u'S', item.newSize);
            rs.setField(prefix + u'B', kMarkOff);
            rs.setField(prefix + u'i', kMarkOff);
        }
    });
    addRow(db, proc, byNumber("座標", n), [&](dao::Recordset& rs) {
        rs.setField(QStringLiteral("SaveNumber"), n);
        for (const LayoutItem& item : layoutItems()) {
            rs.setField(col(item.name) + u'X', 0);
            rs.setField(col(item.name) + u'Y', 0);
        }
    });
    addRow(db, proc, byNumber("ShowOrNot", n), [&](dao::Recordset& rs) {
        rs.setField(QStringLiteral("SaveNumber"), n);
        // 0 means printed, so a new layout starts with these items all shown.
        for (const LayoutItem& item : layoutItems())
            rs.setField(col(item.flagColumn), 0);
    });
}

std::optional<PrintSettings> loadPrintSettings(dao::Database& db, short number)
{
    const dao::Recordset rs = db.openRecordset(byNumber("CRS210", number), dao::RecordsetType::Snapshot);
    if (rs.eof())
        return std::nullopt;
    PrintSettings s;
    // Reads positions 2 to 5. Turning the numbers back into text gives the boxes the form that
    // rankLimits parses.
    for (int i = 0; i < 4; ++i)
        s.ranks[size_t(i)] = QString::number(FNC_FieldConv(rs.field(kFirstRankPosition + i), kFieldInteger, 0).toInt());
    for (int i = 0; i < 8; ++i) {
        // The texts follow the four ranks: i = 0 reads position 6 (FLDF) and i = 7 reads 13
        // (FLDM), just before the paper code at 14.
        const QVariant text = FNC_FieldConv(rs.field(kFirstRankPosition + 4 + i), kFieldValueOrEmpty, 0);
        s.texts[size_t(i)] = text.toString();
    }
    // A missing paper code shows the fallback paper.
    s.paper = FNC_SheetText(short(FNC_FieldConv(rs.field(kPaperPosition), kFieldInteger, 0).toInt()));
    return s;
}

// Expects ranks already converted, for example by rankLimits; the rank texts inside settings are
// ignored.
bool storePrintSettings(dao::Database& db, DbProcedure& proc, short number, const std::array<short, 4>& ranks,
                        const PrintSettings& settings)
{
    dao::Recordset rs = db.openRecordset(QStringLiteral("select * from CRS210 where savenumber=") + QString::number(number));
    if (rs.eof())
        return false;
    proc.step(
        [&] {
            // As in addRow, an edit that is still pending is not started again, and its values go
            // directly to update().
            if (rs.editMode() == dao::EditMode::None) {
                rs.edit();
                writeSettings(rs, ranks, settings);
            }
            rs.update();
        },
        &rs);
    return true;
}

std::vector<std::pair<short, QString>> layoutsOf(dao::Database& db, std::optional<short> meetNo)
{
    QString sql = QStringLiteral("select * from 保存名");
    // Tests whether a meet was given, not its value, so meet 0 is a filter of its own and does not
    // mean all meets.
    if (meetNo)
        sql += QStringLiteral(" where taikai_no=") + QString::number(*meetNo);
    std::vector<std::pair<short, QString>> layouts;
    for (dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot); !rs.eof(); rs.moveNext())
        layouts.emplace_back(short(FNC_FieldConv(rs.field(QStringLiteral("SaveNumber")), kFieldInteger, 0).toInt()),
                             rs.field(QStringLiteral("savename")).toString());
    return layouts;
}

short decidedLayout(dao::Database& db)
{
    const dao::Recordset rs = db.openRecordset(QStringLiteral("select 決定 from 全体フォント"), dao::RecordsetType::Snapshot);
    if (rs.eof())
        return 0;
    // The stored null becomes 0, the same answer as for an empty table, so callers cannot tell the
    // two apart.
    return short(FNC_FieldConv(rs.field(0), kFieldInteger, 0).toInt());
}

// The query has no condition and the first row is the one changed, so the table is treated as
// holding a single row.
void decideLayout(dao::Database& db, short number)
{
    dao::Recordset rs = db.openRecordset(QStringLiteral("select 決定 from 全体フォント"));
    if (rs.eof())
        rs.addNew();
    else
        rs.edit();
    rs.setField(QStringLiteral("決定"), number);
    rs.update();
}

// The name is stored as given; its length is not tested here, which is the job of checkLayoutName.
bool renameLayout(dao::Database& db, short number, const QString& name)
{
    dao::Recordset rs = db.openRecordset(QStringLiteral("select savename from 保存名 where savenumber=") + QString::number(number));
    if (rs.eof())
        return false;
    rs.edit();
    rs.setField(QStringLiteral("savename"), name);
    rs.update();
    return true;
}

QString layoutName(dao::Database& db, short number)
{
    const dao::Recordset rs = db.openRecordset(
        QStringLiteral("select savename from 保存名 where savenumber=") + QString::number(number), dao::RecordsetType::Snapshot);
    // A layout without a name row and one with an empty name both give an empty text.
    return rs.eof() ? QString() : rs.field(0).toString();
}

void deleteLayout(dao::Database& db, DbProcedure& proc, short number)
{
    // The same five tables that insertLayout fills; a table added there must be added here too, or
    // its rows would outlive the layout.
    static const char* const tables[] = {"保存名", "CRS210", "showornot", "フォント", "座標"};
    proc.beginTrans();
    for (const char* table : tables)
        db.execute(QStringLiteral("DELETE FROM ") + col(table) + QStringLiteral(" WHERE SaveNumber = ?"), {number});
    // Without this reset, a new layout that is given the freed number by nextLayoutNumber would at
    // once count as the decided one. The condition leaves another decided layout alone.
    db.execute(QStringLiteral("UPDATE 全体フォント SET 決定 = 0 WHERE 決定 = ?"), {number});
    // Reached when all six statements succeeded; an exception from one of them skips it.
    proc.commitTrans();
}

} // namespace crs
