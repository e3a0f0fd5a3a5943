// Saves that meet another terminal's save: they wait for its write lock in the wait box, then
// store everything they were asked to, all at once (read by another terminal: nothing while
// waiting, all afterwards), and leave no transaction open.
#include "common/abort_box.h"
#include "common/point_table.h"
#include "common/lock_wait_box.h"
#include "common/swgene.h"
#include "gui_app.h"
#include "meet_fixture.h"
#include "other_terminal_saving.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"
#include "platform/ui/spread_grid.h"
#include "points/swpm01.h"
#include "points/swpm03.h"
#include "points_meet.h"
#include "setup/form5.h"
#include "teams/renumbering.h"

#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// How long the other terminal holds its write lock before it commits.
constexpr int kOtherSaveMs = 2500;
// When the save is looked at while it waits: past the engine's own short wait.
constexpr int kLookWhileWaitingMs = 1800;

struct Save {
    const char* name;
    QString fixture;
    std::function<void()> keys; // the operator's clicks and keys, ending in the save
    std::vector<ui::MsgAnswer> answers;
    const char* stored;   // what the save writes, read by another terminal
    const char* expected; // ... once it has saved
};

void deleteSecondEvent()
{
    setup::Form5 form;
    form.show();
    const QRect line = form.List1->visualItemRect(form.List1->item(1));
    QTest::mouseClick(form.List1->viewport(), Qt::LeftButton, {}, line.center());
    QTest::keyClick(form.List1, Qt::Key_F8);
}

void assignSecondSystemToEveryEvent()
{
    QPointer<points::SWPM03> screen = new points::SWPM03;
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->show();
    screen->SPRD_EVT->selectAll();
    screen->Combo1->setCurrentIndex(2);
    QTest::keyClick(screen->SPRD_EVT, Qt::Key_F5);
    QTest::keyClick(screen->SPRD_EVT, Qt::Key_F10);
    delete screen.data();
}

void chooseSearchCodesAndClose()
{
    QPointer<points::SWPM01> screen = new points::SWPM01;
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->show();
    QTest::mouseClick(screen->Option[0][3], Qt::LeftButton);
    QTest::keyClick(screen, Qt::Key_F10);
    delete screen.data();
}

// The point systems screen's registration, as its F5 hands it the shown values.
void storeFifthSystem()
{
    PointTexts points;
    points.fill(QStringLiteral(" 0.0"));
    points[0] = QStringLiteral("県大会");
    points[1] = QStringLiteral("12.5");
    FNC_PointPut(5, points);
}

const Save kSaves[] = {
    {"programme event deleted",
     QStringLiteral("UPDATE 大会設定 SET 始期間 = '2004/08/01', 終期間 = '2004/08/03', 印刷用競技番号 = 2, クラス分け = 0;"
                    "INSERT INTO プログラム (競技番号, 印刷用番号, 性別, 種目, 距離, 予決, 組, クラス番号) VALUES"
                    " (1, 1, 1, '自由形', ' 100m', '予選', 1, 0), (2, 2, 2, '平泳ぎ', '  50m', '決勝', 1, 0);"),
     deleteSecondEvent,
     {ui::MsgAnswer::Ok},
     "SELECT group_concat(競技番号) FROM (SELECT 競技番号 FROM プログラム ORDER BY 1)",
     "1"},
    {"point systems assigned to the events",
     pointstest::baseSql() + pointstest::programmeSql() +
         QStringLiteral("UPDATE SWPSYS SET FLDB = 3, FLDC = 1, FLDD = 1, FLDE = 1;"),
     assignSecondSystemToEveryEvent,
     {},
     "SELECT group_concat(FLDA || ':' || FLDB) FROM (SELECT FLDA, FLDB FROM SWPSET ORDER BY FLDA)",
     "1:2,2:2,3:2,5:2"},
    {"point system stored", {}, storeFifthSystem, {}, "SELECT FLDV || '|' || FLDB || '|' || FLDU FROM SWPNT WHERE FLDA = 5",
     "県大会|12.5| 0.0"},
    {"point options",
     QStringLiteral("UPDATE SWPSYS SET FLDB = 1, FLDC = 1, FLDD = 1, FLDE = 1, FLDF = 1;"),
     chooseSearchCodesAndClose,
     {},
     "SELECT FLDA || '|' || FLDB || FLDC || FLDD || FLDE || FLDF FROM SWPSYS",
     "0|41111"},
};

} // namespace

TEST(LockWaitSites, ASaveWaitsOutAnotherTerminalsSaveInTheWaitBoxAndStoresEverythingAtOnce)
{
    guiApp();
    for (const Save& s : kSaves) {
        SCOPED_TRACE(s.name);
        testsupport::MeetDatabase meet(s.fixture);
        testsupport::OpenedMeet opened(meet.path());
        const common::LockWaitBoxInstalled waitBox;
        ui::ScriptedMessageBoxes boxes;
        for (const ui::MsgAnswer answer : s.answers)
            boxes.push(answer);
        const QString stored = QString::fromUtf8(s.stored);
        const QString before = meet.value(stored).toString();
        ASSERT_NE(before, QString::fromUtf8(s.expected));

        testsupport::OtherTerminalSaving other(meet.path(), kOtherSaveMs);
        ASSERT_TRUE(other.ready());
        bool waitBoxShown = false;
        QString storedWhileWaiting;
        QTimer look; // gone with the case, never firing into the next
        look.setSingleShot(true);
        QObject::connect(&look, &QTimer::timeout, [&] {
            waitBoxShown = loadedAbortBox() != nullptr;
            storedWhileWaiting = meet.value(stored).toString();
        });
        look.start(kLookWhileWaitingMs);
        s.keys();

        EXPECT_TRUE(waitBoxShown);
        EXPECT_EQ(storedWhileWaiting, before) << "nothing stored while waiting";
        EXPECT_EQ(meet.value(stored).toString(), QString::fromUtf8(s.expected));
        EXPECT_EQ(boxes.shown().size(), s.answers.size()) << "no refusal";
        EXPECT_EQ(loadedAbortBox(), nullptr);
        EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
        EXPECT_EQ(swgene::gDB->transactionLevel(), 0);
    }
}

// The renumbering reads the swimmers before it takes the lock: when it had to wait for
// another terminal's save, it plans again from what that save stored, so that every swimmer
// gets the number of the name it bears.
TEST(LockWaitSites, ARenumberingThatWaitedPlansFromWhatTheOtherSaveStored)
{
    guiApp();
    testsupport::MeetDatabase meet(QStringLiteral("INSERT INTO 選手マスター (選手番号, 氏名, 主所属, 所属名称1) VALUES"
                                                  " (1, '山田太郎', 1, '東京SC'), (2, '山田花子', 1, '大阪SC');"));
    testsupport::OpenedMeet opened(meet.path());
    const common::LockWaitBoxInstalled waitBox;
    ui::ScriptedMessageBoxes boxes;
    testsupport::OtherTerminalSaving other(meet.path(), kOtherSaveMs,
                                           QStringLiteral("UPDATE 選手マスター SET 所属名称1 = '京都SC' WHERE 選手番号 = 2"));
    ASSERT_TRUE(other.ready());

    EXPECT_EQ(teams::renumberAffiliations(*swgene::gWs, *swgene::gDB, 1), teams::RenumberOutcome::Done);
    EXPECT_EQ(meet.value(QStringLiteral("SELECT group_concat(所属番号 || ':' || trim(所属名)) FROM (SELECT * FROM 所属 ORDER BY 1)"))
                  .toString(),
              QStringLiteral("1:東京SC,2:京都SC"));
    EXPECT_EQ(meet.value(QStringLiteral("SELECT group_concat(trim(s.所属名称1) || '=' || trim(a.所属名)) FROM 選手マスター s"
                                        " JOIN 所属 a ON a.所属番号 = s.所属1"))
                  .toString(),
              QStringLiteral("東京SC=東京SC,京都SC=京都SC"));
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
}
