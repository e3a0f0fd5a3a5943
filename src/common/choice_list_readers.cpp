/*
 * Copies rows of the open meet database into vectors and maps, then hands them to the fillers that
 * build the choice boxes. The reading runs in a lambda under a DbProcedure, which holds the title
 * and data line for an error. Three class boxes share fillClassesOfTheMeet and pass it the filler
 * that sets them apart; a filler's false result becomes a DaoError inside the same run. The
 * member-body box has no DbProcedure here and gets its names from FNC_KameiDantaiName.
 */
#include "common/choice_list_readers.h"

#include "common/choice_lists.h"
#include "common/class_lists.h"
#include "common/conversion.h"
#include "common/db_procedure.h"
#include "common/db_tools.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/ui/desktop.h"

#include <QComboBox>

namespace {

// A read-only table in the order of its primary key.
dao::Recordset openInKeyOrder(const QString& table)
{
    dao::Recordset rs = swgene::gDB->openRecordset(table, dao::RecordsetType::Table, dao::RecordsetOption::ReadOnly);
    // The readers do not sort, so this index decides the order of the items in the boxes.
    rs.setIndex(QStringLiteral("PrimaryKey"));
    return rs;
}

// A reader procedure with its title and data line; the pointer returns to normal on an error.
DbProcedure readerProcedure(const QString& title, const QString& dataName)
{
    DbProcedure proc(title);
    proc.setDataLine(dberr::dataLine(dataName));
    return proc;
}

// A class without a name stops a filler as an error of its own.
void refuseNamelessClass()
{
    // Thrown inside proc.run, so it takes the same route as a database error; items added before
    // the nameless class stay in the box.
    throw dao::DaoError(94, QStringLiteral("(クラス名称)"));
}

using ClassFiller = bool (*)(QComboBox*, bool, const std::vector<ClassRow>&);

void fillClassesOfTheMeet(QComboBox* box, ClassFiller fill)
{
    box->clear(); // an error while reading leaves no earlier items behind
    DbProcedure proc = readerProcedure(QStringLiteral("クラスコンボ作成"), QStringLiteral("クラスデータ"));
    proc.run([box, fill] {
        // Without classes the table is not opened, but the filler still runs to put the box in its
        // state for such a meet.
        const bool used = クラス有無取得();
        const std::vector<ClassRow> rows = used ? readClassRows() : std::vector<ClassRow>{};
        if (!fill(box, used, rows))
            refuseNamelessClass();
    });
}

} // namespace

std::vector<ClassRow> readClassRows()
{
    std::vector<ClassRow> rows;
    dao::Recordset rs = openInKeyOrder(QStringLiteral("クラス"));
    if (FNC_RecordCount(rs) > 0) {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            auto f = [&rs](const char* name) { return rs.field(QString::fromUtf8(name)); };
            // The values go in by position and have one type, so two swapped columns would still
            // compile. Nulls are kept as read, because the fillers test the name for null.
            rows.push_back(ClassRow{f("番号"), f("クラス名称"), f("始生年月日"), f("終生年月日"), f("始学校"),
                                    f("始学年"), f("終学校"), f("終学年"), f("始年齢"), f("終年齢")});
        }
    }
    rs.close();
    return rows;
}

void SUB_ClassComboSet(QComboBox* box) { fillClassesOfTheMeet(box, fillClassCombo); }

void SUB_ClassComboAllSet(QComboBox* box) { fillClassesOfTheMeet(box, fillClassComboAll); }

void SUB_SougouClassComboSet(QComboBox* box)
{
    // Covers the reading too; the cursor in fillOverallClassCombo covers only the filling.
    ui::WaitCursor hourglass;
    fillClassesOfTheMeet(box, fillOverallClassCombo);
}

void SUB_KameiComboSet(QComboBox* box) { fillMemberBodyCombo(box, FNC_KameiDantaiName); }

void SUB_ClassComboJokenSet(QComboBox* box)
{
    box->clear();
    DbProcedure proc = readerProcedure(QStringLiteral("クラスコンボ作成"), QStringLiteral("クラスデータ"));
    proc.run([box] {
        dao::Recordset settings = swgene::gDB->openRecordset(QStringLiteral("大会設定"), dao::RecordsetType::Table,
                                                            dao::RecordsetOption::ReadOnly);
        const int entryCheck = FNC_FieldConv(settings.field(QStringLiteral("選手エントリーチェック")), kFieldInteger, 1).toInt();
        const bool division = FNC_FieldConv(settings.field(QStringLiteral("クラス分け")), kFieldInteger, 0).toInt() != 0;
        const std::vector<ClassRow> rows = division ? readClassRows() : std::vector<ClassRow>{};
        settings.close();
        // With division on this also rewrites the shared swgene::gClassRange; with division off it
        // leaves that array alone.
        if (!fillClassComboJoken(box, division, entryCheck, rows, swgene::gClassRange))
            refuseNamelessClass();
    });
}

void 団体コンボ作成(QComboBox* box)
{
    DbProcedure proc = readerProcedure(QStringLiteral("団体コンボ作成"), QStringLiteral("登録団体データ"));
    proc.run([box] {
        std::vector<OrganisationRow> rows;
        dao::Recordset rs = openInKeyOrder(QStringLiteral("団体"));
        if (FNC_RecordCount(rs) > 0)
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                rows.push_back({rs.field(QStringLiteral("団体番号")), rs.field(QStringLiteral("団体名"))});
        rs.close();
        // The box is touched only after every row is read, so an error while reading adds nothing
        // to it.
        fillOrganisationCombo(box, rows);
    });
}

void ポイント体系コンボ作成(QComboBox* box)
{
    box->clear();
    DbProcedure proc = readerProcedure(QStringLiteral("ポイント体系コンボ作成"), QStringLiteral("ポイント体系データ"));
    proc.run([box] {
        // One pass over the table in place of a seek per number.
        std::map<int, QVariant> names;
        // A number found twice keeps the later row's name, and numbers outside 1 to 99 are never
        // looked up by the filler.
        dao::Recordset rs = openInKeyOrder(QStringLiteral("SWPNT"));
        if (FNC_RecordCount(rs) > 0)
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                names[FNC_FieldConv(rs.field(QStringLiteral("FLDA")), kFieldInteger, 0).toInt()] = rs.field(QStringLiteral("FLDV"));
        rs.close();
        fillPointSystemCombo(box, names);
    });
}
