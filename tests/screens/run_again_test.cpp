// Every save that writes through a recordset read before its transaction, so that another
// terminal's change rolls it back and, after Yes to the overwrite question, runs it again:
// another terminal (a process of its own) changes one row, and the operator is asked once.
// The run again compares with what is stored, not with what the rolled-back run wrote.
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/rows_read.h"
#include "common/swgene.h"
#include "gui_app.h"
#include "meet_fixture.h"
#include "other_terminal.h"
#include "platform/dao/database.h"
#include "platform/dao/lock_wait.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"
#include "records/name_lists.h"
#include "records/record_table.h"
#include "setup/form4.h"
#include "setup/settings_store.h"
#include "teams/team_table.h"
#include "typing.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// `otherChanges` plays the other terminal's save; the save calls it after its screen has
// read the rows and before it writes, and returns true when stored.
using Save = std::function<bool(const std::function<void()>& otherChanges, ui::ScriptedMessageBoxes& boxes)>;

struct Case {
    const char* name;
    QString fixture;     // the meet's rows before the screen opens
    QString otherChange; // the one row another terminal changes
    Save save;
    QString storedQuery; // read through a second connection afterwards
    QString stored;
    std::vector<ui::MsgAnswer> answers = {ui::MsgAnswer::Yes}; // Yes to the overwrite question
};

records::NameList renamedGeneralList()
{
    records::NameList list;
    for (int n = 1; n <= 10; ++n)
        list[static_cast<size_t>(n - 1)] = {QStringLiteral("新%1").arg(n % 10), QStringLiteral("S%1").arg(n % 10), {}};
    return list;
}

QString generalNamesSql()
{
    QStringList rows;
    for (int n = 1; n <= 10; ++n)
        rows << QStringLiteral("(0, %1, '名%2', 'N%2', '')").arg(n).arg(n % 10);
    return QStringLiteral("INSERT INTO 新記録名称 (記録区分番号, 記録名称番号, 記録名称, カナ, 対象) VALUES ")
           + rows.join(QLatin1Char(',')) + QLatin1Char(';');
}

records::RecordEntry meetRecord(const QString& time)
{
    records::RecordEntry entry;
    entry.category = 0;
    entry.nameNo = 1;
    entry.sex = 0;
    entry.stroke = 0;
    entry.distance = 0;
    entry.time = time;
    return entry;
}

const std::vector<Case>& cases()
{
    static const std::vector<Case> all = {
        // The general list's ten rows, the other terminal's change in the last of them.
        {"record names", generalNamesSql(),
         QStringLiteral("UPDATE 新記録名称 SET カナ = 'ZZ' WHERE 記録区分番号 = 0 AND 記録名称番号 = 10"),
         [](const std::function<void()>& otherChanges, ui::ScriptedMessageBoxes&) {
             records::NameLists lists;
             lists.open(*swgene::gDB);
             lists.readGeneral();
             otherChanges();
             return lists.save(renamedGeneralList(), 0, {}, QStringLiteral("記録設定"));
         },
         QStringLiteral("SELECT group_concat(記録名称 || カナ, ' ') FROM (SELECT * FROM 新記録名称 WHERE 記録区分番号 = 0 "
                        "ORDER BY 記録名称番号)"),
         QStringLiteral("新1S1 新2S2 新3S3 新4S4 新5S5 新6S6 新7S7 新8S8 新9S9 新0S0")},
        // Changed while the operator is asked whether to update the stored record.
        {"record registered", {},
         QStringLiteral("UPDATE 新記録 SET 記録保持者 = '他端末'"),
         [](const std::function<void()>& otherChanges, ui::ScriptedMessageBoxes& boxes) {
             records::RecordTable table(records::Tab::Records);
             table.open(*swgene::gDB);
             if (!table.save(meetRecord(QStringLiteral("  25.00")), QStringLiteral("記録設定")))
                 return false;
             table.recordset().moveLast(); // the tab's list has read the table
             boxes.onShown([&](const ui::MsgRequest& box) {
                 if (box.text.startsWith(QStringLiteral("同条件")))
                     otherChanges();
             });
             return table.save(meetRecord(QStringLiteral("  24.00")), QStringLiteral("記録設定"));
         },
         QStringLiteral("SELECT trim(記録) || '|' || ifnull(記録保持者, '') FROM 新記録"), QStringLiteral("24.00|"),
         {ui::MsgAnswer::Ok, ui::MsgAnswer::Yes}},
        {"meet names screen", {}, QStringLiteral("UPDATE 大会設定 SET 大会名1 = '他端末'"),
         [](const std::function<void()>& otherChanges, ui::ScriptedMessageBoxes&) {
             setup::Form4 form;
             form.show();
             otherChanges();
             form.Text1->setFocus();
             form.Text1->selectAll();
             testsupport::typeText(form.Text1, QStringLiteral("夏季大会"));
             form.Text4->setText(QStringLiteral("2004/08/02"));
             form.Text5->setText(QStringLiteral("2004/08/02"));
             QTest::keyClick(form.Text1, Qt::Key_F5);
             return true;
         },
         QStringLiteral("SELECT 大会名1 FROM 大会設定"), QStringLiteral("夏季大会")},
        {"meet settings", {}, QStringLiteral("UPDATE 大会設定 SET 新記録上段カナ = 'ZZ'"),
         [](const std::function<void()>& otherChanges, ui::ScriptedMessageBoxes&) {
             setup::SettingsRow row(swgene::gDB);
             setup::SettingsValues values = row.shown();
             values.upperMark = QStringLiteral("GR");
             otherChanges();
             return setup::saveSettings(*swgene::gWs, row, values, QStringLiteral("大会設定")) ==
                    setup::SaveOutcome::Saved;
         },
         QStringLiteral("SELECT 新記録上段カナ FROM 大会設定"), QStringLiteral("GR")},
        {"team register", QStringLiteral("INSERT INTO チームマスター (チーム番号, チーム名) VALUES (90, '東京SC');"),
         QStringLiteral("UPDATE チームマスター SET チーム名 = '他端末' WHERE チーム番号 = 90"),
         [](const std::function<void()>& otherChanges, ui::ScriptedMessageBoxes&) {
             teams::TeamTable teams(*swgene::gWs, swgene::gDB);
             teams.recordset().moveLast(); // the screen's list has read the table
             teams::TeamValues values;
             values.name = QStringLiteral("大阪SC");
             otherChanges();
             DbProcedure proc(QStringLiteral("チーム登録"), DbProcedure::Kind::Editor);
             common::UnreadOverwrite shown(true);
             return proc.run([&] {
                 teams.registerTeam(
                     90, values,
                     [&proc](const std::function<void()>& action, dao::Recordset* requery) { proc.step(action, requery); },
                     shown);
             });
         },
         QStringLiteral("SELECT チーム名 FROM チームマスター WHERE チーム番号 = 90"), QStringLiteral("大阪SC")},
    };
    return all;
}

int overwriteQuestions(const ui::ScriptedMessageBoxes& boxes)
{
    int asked = 0;
    for (const ui::MsgRequest& box : boxes.shown())
        if (box.text.endsWith(QStringLiteral("このデータを上書き保存しますか？")))
            ++asked;
    return asked;
}

} // namespace

TEST(RunAgain, AnotherTerminalChangingOneRowIsAskedAboutOnce)
{
    guiApp(); // for the screens
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        testsupport::MeetDatabase meet(c.fixture);
        testsupport::OpenedMeet opened(meet.path());
        ui::ScriptedMessageBoxes boxes;
        for (const ui::MsgAnswer answer : c.answers)
            boxes.push(answer);
        bool changed = false;
        const auto otherChanges = [&] { changed = testsupport::otherTerminalSaves(meet.path(), c.otherChange); };
        EXPECT_TRUE(c.save(otherChanges, boxes));
        EXPECT_TRUE(changed) << "the other terminal saved its change";
        EXPECT_EQ(overwriteQuestions(boxes), 1);
        EXPECT_EQ(meet.value(c.storedQuery).toString(), c.stored);
        EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
        EXPECT_EQ(dao::openTransactions(), 0);
    }
}
