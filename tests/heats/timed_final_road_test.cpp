// A timed final seeded over more lanes than its own lane count: from the seeding screen
// through the heat sheet to result entry, every seeded lane is shown and takes its result,
// read back through a second connection.
#include "heats/form19.h"
#include "heats/heats_screens.h"
#include "heats/yosen_ex.h"
#include "results/form28.h"
#include "results/form71.h"
#include "results/results_screens.h"

#include "heat_sheet_fixture.h"
#include "platform/ui/form_registry.h"
#include "shell/screen_table.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

using namespace heats;

namespace {

void typeInto(QWidget* target, const QString& keys)
{
    // Each character is sent as its own key press with its Unicode value as the key code; for
    // digits and the point this equals Qt's key constant, '7' being 0x37 and Qt::Key_7.
    for (QChar c : keys) {
        QKeyEvent down(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &down);
    }
}

void pressOn(QWidget* target, int key)
{
    // sendEvent returns only when the key has been handled, so a Return that opens a modal form
    // keeps the caller here until that form closes.
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &down);
}

class TimedFinalRoad : public heatsheet_test::SheetFixture {
protected:
    TimedFinalRoad()
    {
        // Event 7, a 50 m timed final, with ten entrants 201 to 210 (the faster the lower).
        QString sql = QStringLiteral("UPDATE 大会設定 SET タッチ板 = 1, 使用水路予選 = 10, 使用水路タイム決勝 = 8, 組内最少人数 = 3;"
                                     "INSERT INTO プログラム (競技番号, 印刷用番号, 性別, 種目, 距離, 予決, 組, クラス番号) "
                                     "VALUES (7, 7, 1, '自由形', '  50m', 'タイム決勝', 0, 0);");
        // Entry times run from 30.00 for 201 (201 - 171) to 39.00 for 210, all different. Ten
        // entrants fill one heat of ten lanes; over the 8 lanes set for a timed final they would
        // need two heats.
        for (int n = 201; n <= 210; ++n)
            sql += QStringLiteral("INSERT INTO 選手マスター (選手番号, 性別, 氏名) VALUES (%1, 1, '選手%1');"
                                  "INSERT INTO エントリー (種目, 距離, クラス番号, 選手番号, 性別, エントリータイム) "
                                  "VALUES ('自由形', '  50m', 0, %1, 1, '   %2.00');")
                       .arg(n)
                       .arg(n - 171);
        meet_.exec(sql);
        Ｓｙｓｄ取得(0);
        heats::registerScreens();
        results::registerScreens();
    }
    ~TimedFinalRoad() override
    {
        // seed() leaves the screen loaded when an assertion fails after opening it, so it is
        // unloaded here; the globals below outlive the test and are cleared for the next one.
        if (auto* screen = ui::forms::findLoaded<YosenEX>())
            screen->unload();
        swgene::gKyogiSetFlg = 0;
        swgene::gKyogiInfo.fill(QString());
    }

    void seed()
    {
        ASSERT_TRUE(shell::openScreen(QStringLiteral("YosenEX"), nullptr));
        YosenEX& screen = *ui::forms::findLoaded<YosenEX>();
        screen.List8->setCurrentRow(1); // no start list
        screen.LsProg->clearSelection();
        const auto lines = screen.LsProg->findItems(QStringLiteral("  7"), Qt::MatchStartsWith);
        ASSERT_EQ(lines.size(), 1);
        lines[0]->setSelected(true);
        boxes_.push(ui::MsgAnswer::Yes);
        pressOn(screen.LsProg, Qt::Key_F5);
        screen.unload();
    }
    QString seat(int lane) const
    {
        // 選手番号 goes in without ifnull, so a NULL entrant or a missing row gives an empty string; a
        // seated swimmer without a result gives for instance "209:". The test therefore rejects
        // both "" and "0:" as unseated.
        return meet_.value(QStringLiteral("SELECT 選手番号 || ':' || trim(ifnull(ゴール, '')) FROM 記録マスター "
                                          "WHERE 競技番号 = 7 AND 組 = 1 AND 水路 = %1").arg(lane)).toString();
    }
};

TEST_F(TimedFinalRoad, LanesNineAndTenOfATimedFinalSeededOverTenAreShownTypedAndStored)
{
    ASSERT_NO_FATAL_FAILURE(seed());
    const QString lane9 = seat(9), lane10 = seat(10);
    ASSERT_FALSE(lane9.startsWith(QStringLiteral("0:")) || lane9.isEmpty()) << "seeded over ten lanes";
    ASSERT_FALSE(lane10.startsWith(QStringLiteral("0:")) || lane10.isEmpty());

    {
        Form19 sheet(handOver(7, 1));
        ASSERT_TRUE(sheet.activate());
        sheet.showModeless();
        EXPECT_TRUE(sheet.Text6[10]->isVisibleTo(&sheet)) << "the sheet shows the ten seeded lanes";
        EXPECT_EQ(sheet.Text6[9]->text().trimmed() + QLatin1Char(':'), lane9);
    }

    QStringList lanesOffered;
    // Set before the chooser's last Return: that call does not come back while Form28 is open, so
    // the lane entry has to run from the timer inside the form's own event loop.
    QTimer::singleShot(0, [&] {
        auto* entry = qobject_cast<results::Form28*>(QApplication::activeModalWidget());
        ASSERT_NE(entry, nullptr);
        for (int lane = 9; lane <= 10; ++lane) {
            QLineEdit* goal = entry->goalBox(lane);
            if (!goal->isVisibleTo(entry) || !goal->isEnabled())
                continue;
            lanesOffered << QString::number(lane);
            goal->setFocus();
            goal->selectAll();
            typeInto(goal, lane == 9 ? QStringLiteral("39.09") : QStringLiteral("39.10"));
            pressOn(goal, Qt::Key_Return);
        }
        pressOn(entry->goalBox(1), Qt::Key_F10);
        // Closes the form if F10 left it open, since otherwise the Return at the end would not
        // come back and the test would hang.
        if (QApplication::activeModalWidget() == entry)
            entry->close();
    });
    results::Form71 chooser;
    ASSERT_TRUE(chooser.activate());
    typeInto(chooser.eventBox(), QStringLiteral("7"));
    pressOn(chooser.eventBox(), Qt::Key_Return);
    chooser.heatBox()->selectAll();
    typeInto(chooser.heatBox(), QStringLiteral("1"));
    pressOn(chooser.heatBox(), Qt::Key_Return);

    EXPECT_EQ(lanesOffered, (QStringList{QStringLiteral("9"), QStringLiteral("10")}));
    EXPECT_EQ(seat(9), lane9 + QStringLiteral("39.09"));
    // The typed 39.10 is expected with # for its final zero, whereas 39.09 is stored as typed.
    EXPECT_EQ(seat(10), lane10 + QStringLiteral("39.1#"));
}

} // namespace
