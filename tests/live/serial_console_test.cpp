// The timing console on a pseudo-terminal pair: the test plays the console at the master
// side, the program opens the slave as its port 1 (a "COM1" link in its program folder)
// through the console's line as the program installs it. The chooser asks the console,
// opens the online heat screen, and the frames written at the master are stored; the rows
// are read back through a second connection.
#include "chooser_keys.h"
#include "common/profile.h"
#include "common/swgene.h"
#include "control_geometry.h"
#include "gui_app.h"
#include "heat_fixture.h"
#include "live/form11.h"
#include "live/heat_frame_feed.h"
#include "live/online_outputs.h"
#include "live/serial_lines.h"
#include "online/form27.h"
#include "online/live_calls.h"
#include "online/online_screens.h"
#include "platform/ui/form_registry.h"
#include "results/form28.h"
#include "online_fixture.h"
#include "other_terminal.h"
#include "pty_device.h"
#include "shell/screen_table.h"

#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

using namespace live;
using onlinetest::frame;

namespace {

QByteArray bytes(const QString& frameText)
{
    return frameText.toLatin1();
}

class ConsoleOnPty : public testing::Test {
protected:
    ConsoleOnPty()
        : meet_(resultstest::registerSql() + resultstest::heatRowSql(spec_, 1, 101) +
                resultstest::heatRowSql(spec_, 2, 102) +
                QStringLiteral("UPDATE 大会設定 SET タッチ板 = 1, 使用水路予選 = 8, クラス分け = 0;"
                               "INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, クラス番号) "
                               "VALUES (5, 1, '自由形', ' 100m', '予選', 1, 0);")),
          opened_(meet_.path())
    {
        guiApp();
        online::registerScreens();
        joinOnlineScreen();
        swgene::gKyogiSetFlg = 0;
        swgene::gSysd[34] = QStringLiteral("1234567890");
        // No scoreboard or display terminal is in use, whatever a test before left.
        swgene::gDenkoUse = swgene::gTvpc1Use = swgene::gTvpc2Use = false;
        swgene::gRemoteDisp1Use = swgene::gRemoteDisp2Use = false;
        // A short wait keeps the silent cases quick; a frame's pieces come well within it.
        QFile ini(programFolder() + QStringLiteral("/SWIM.INI"));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Timing]\r\nReplyWait=400\r\n");
        console_.linkAs(1);
    }
    ~ConsoleOnPty() override
    {
        online::liveCalls() = {};
        resultstest::clearCurrentEvent();
        swgene::gKyogiSetFlg = 0;
        swgene::gPendingFrame.clear();
        swgene::gPendingFlg = false;
        swgene::gPendingSel = 0;
    }

    // Enters event 5 and opens its heat; while the heat screen is open `step` is asked every
    // 20 ms until it answers true (or 10 s pass, failing the test), and the heat then ends
    // with F10. The screen's discard note is kept.
    void swimHeat(const std::function<bool(online::Form27&)>& step)
    {
        Form11 chooser;
        ASSERT_TRUE(chooser.activate());
        choosertest::type(chooser.eventBox(), QStringLiteral("5"));
        choosertest::press(chooser.eventBox(), Qt::Key_Return);
        runHeat(chooser, step);
    }
    // The console ready to answer the link query, and the chooser with event 5 entered and
    // the heat typed, for runHeat to open.
    void typeHeat(Form11& chooser, const QString& heat)
    {
        console_.answer({{QByteArray("\x06")}});
        ASSERT_TRUE(chooser.activate());
        choosertest::type(chooser.eventBox(), QStringLiteral("5"));
        choosertest::press(chooser.eventBox(), Qt::Key_Return);
        choosertest::type(chooser.heatBox(), heat);
    }
    // Enter in the chooser's heat box, and the heat run as swimHeat runs it.
    void runHeat(Form11& chooser, const std::function<bool(online::Form27&)>& step)
    {
        QTimer watch;
        watch.setInterval(20);
        QElapsedTimer running;
        running.start();
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* screen = chooser.findChild<online::Form27*>();
            if (!screen || !screen->isActiveWindow())
                return;
            if (running.hasExpired(10000))
                ADD_FAILURE() << "the heat never got where the test waits for";
            else if (!step(*screen))
                return;
            watch.stop();
            if (auto* note = screen->findChild<QLabel*>(QStringLiteral("discardNote"))) {
                note_ = note->text();
                for (const QString& fault : screentest::geometryFaults(*screen))
                    if (!note_.isEmpty() && fault.contains(note_))
                        noteFaults_ << fault;
            }
            QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
            QApplication::sendEvent(screen->goalBox(1), &f10);
        });
        watch.start();
        choosertest::press(chooser.heatBox(), Qt::Key_Return);
    }
    QString stored(const char* column, int lane) const
    {
        return meet_
            .value(QStringLiteral("SELECT trim(substr(%1, 1, 9)) FROM 記録マスター WHERE 水路 = %2")
                       .arg(QString::fromUtf8(column))
                       .arg(lane))
            .toString();
    }

    // A heat whose console sends `frames` and goes once the screen is `ready`: `gone` sees the
    // screen after the link message, and the heat ends with F10.
    void loseConsoleMidHeat(const QByteArray& frames, const std::function<bool(online::Form27&)>& ready,
                            const std::function<void(online::Form27&)>& gone)
    {
        console_.answer({{QByteArray("\x06")}});
        int phase = 0;
        swimHeat([&](online::Form27& screen) {
            if (phase == 0) {
                console_.write(frames);
                ++phase;
                return false;
            }
            if (phase == 1) {
                if (!ready(screen))
                    return false;
                console_.unplug();
                ++phase;
                return false;
            }
            if (boxes_.shown().empty())
                return false;
            gone(screen);
            return true;
        });
    }
    // A lane's stored column in one heat of event 5, read through a second connection.
    QString storedIn(int heat, const char* column, int lane) const
    {
        return meet_
            .value(QStringLiteral("SELECT trim(substr(%1, 1, 9)) FROM 記録マスター WHERE 組 = %2 AND 水路 = %3")
                       .arg(QString::fromUtf8(column))
                       .arg(heat)
                       .arg(lane))
            .toString();
    }

    resultstest::EventSpec spec_;
    testsupport::MeetDatabase meet_;
    testsupport::OpenedMeet opened_;
    testsupport::PtyDevice console_;
    SerialTransport line_{[] { return describeSerialLine(LineDevice::Console); }};
    ScopedLineTransport useLine_{LineDevice::Console, line_};
    ui::ScriptedMessageBoxes boxes_;
    QString note_;
    QStringList noteFaults_; // where the note stands over another control or outside the screen
};

TEST_F(ConsoleOnPty, TheAnsweredQueryOpensTheHeatAndFramesInAnyPiecesAreStored)
{
    console_.answer({{QByteArray("\x06")}});
    const QByteArray split1 = bytes(frame('1', '1', "31.50", 'L'));
    const QByteArray goal2 = bytes(frame('2', '1', "1:04.00", 'G'));
    const QByteArray goal1 = bytes(frame('1', '2', "1:05.20", 'G'));
    int phase = 0;
    QElapsedTimer paused;
    swimHeat([&](online::Form27&) {
        switch (phase) {
        case 0: // a whole frame, and the start of the next
            console_.write(split1);
            console_.write(goal2.left(6));
            paused.start();
            ++phase;
            return false;
        case 1: // after a pause shorter than the wait: its rest, noise and one more frame at once
            if (!paused.hasExpired(150))
                return false;
            console_.write(goal2.mid(6) + "\r\n" + goal1);
            ++phase;
            return false;
        default:
            return !stored("ゴール", 1).isEmpty() && !stored("ゴール", 2).isEmpty();
        }
    });
    ASSERT_FALSE(console_.transmissions().isEmpty());
    EXPECT_EQ(console_.transmissions()[0], QByteArray("\xC1")) << "the link query";
    EXPECT_EQ(stored("ゴール", 1), QStringLiteral("1:05.2#"));
    EXPECT_EQ(stored("ラップ1", 1), QStringLiteral("31.50"));
    EXPECT_EQ(stored("ゴール", 2), QStringLiteral("1:04.0#"));
    EXPECT_EQ(note_, HeatFrameFeed::discardNote(1)) << "the noise alone is dropped";
    EXPECT_TRUE(noteFaults_.isEmpty()) << noteFaults_.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(choosertest::shownTexts(boxes_).isEmpty());
}

TEST_F(ConsoleOnPty, AFrameLeftUnfinishedForTheWaitIsDropped)
{
    console_.answer({{QByteArray("\x06")}});
    const QByteArray goal1 = bytes(frame('1', '1', "1:05.20", 'G'));
    int phase = 0;
    QElapsedTimer paused;
    swimHeat([&](online::Form27&) {
        if (phase == 0) {
            console_.write(goal1.left(9));
            paused.start();
            ++phase;
            return false;
        }
        if (phase == 1) {
            if (!paused.hasExpired(700))
                return false;
            console_.write(goal1.mid(9)); // too late to end it
            paused.start();
            ++phase;
            return false;
        }
        return paused.hasExpired(300);
    });
    EXPECT_EQ(stored("ゴール", 1), QString());
    EXPECT_EQ(note_, HeatFrameFeed::discardNote(2)) << "the frame cut short and its late rest";
}

// A touch on the line before the answer to the link query: the heat takes the touch, and
// the answer that came behind it is not counted as noise.
TEST_F(ConsoleOnPty, TheAnswerBehindATouchWaitingAtTheLinkTestIsNoNoise)
{
    console_.answer({{bytes(frame('1', '1', "1:05.20", 'G')), QByteArray("\x06")}});
    QElapsedTimer open;
    swimHeat([&](online::Form27&) {
        if (!open.isValid())
            open.start();
        return !stored("ゴール", 1).isEmpty() && open.hasExpired(600); // the answer is long there
    });
    EXPECT_EQ(stored("ゴール", 1), QStringLiteral("1:05.2#"));
    EXPECT_EQ(note_, HeatFrameFeed::discardNote(0));
    EXPECT_TRUE(choosertest::shownTexts(boxes_).isEmpty());
}

TEST_F(ConsoleOnPty, ASilentConsoleKeepsTheChooserFromOpeningTheHeat)
{
    console_.answer({{}});
    bool opened = false;
    shell::setScreenOpener(QStringLiteral("Form27"), [&opened](QWidget*) { opened = true; });
    Form11 chooser;
    ASSERT_TRUE(chooser.activate());
    choosertest::type(chooser.eventBox(), QStringLiteral("5"));
    choosertest::press(chooser.eventBox(), Qt::Key_Return);
    choosertest::press(chooser.heatBox(), Qt::Key_Return);
    shell::setScreenOpener(QStringLiteral("Form27"), {});
    EXPECT_FALSE(opened);
    EXPECT_EQ(choosertest::shownTexts(boxes_),
              QStringList{QStringLiteral("ＨＱＰ－６０の接続を確認して下さい。")});
    EXPECT_EQ(console_.transmissions(), QList<QByteArray>{QByteArray("\xC1")});
}

TEST_F(ConsoleOnPty, AConsoleGoneMidHeatGivesTheLinkMessageAndLosesNoLane)
{
    bool offlineAfter = false;
    loseConsoleMidHeat(bytes(frame('1', '1', "1:05.20", 'G')) + bytes(frame('2', '2', "32.00", 'L')),
                       [](online::Form27& screen) { return !screen.distanceLabel(2)->text().trimmed().isEmpty(); },
                       [&](online::Form27& screen) { offlineAfter = !screen.isOnline(); });
    EXPECT_EQ(choosertest::shownTexts(boxes_),
              QStringList{QStringLiteral("ＨＱＰ－６０の接続を確認して下さい")});
    EXPECT_TRUE(offlineAfter) << "the line cannot be opened again: the screen stays offline";
    EXPECT_EQ(stored("ゴール", 1), QStringLiteral("1:05.2#"));
    EXPECT_EQ(stored("ラップ1", 2), QStringLiteral("32.00"))
        << "F10 saves the lane taken before the line went";
}

// After the line dropped and could not be opened again the screen stays offline; its status
// line names the keys that bring it back online, and goes quiet once one of them has.
TEST_F(ConsoleOnPty, OfflineAfterTheLineDroppedTheStatusLineNamesTheKeysBackOnline)
{
    online::Form27::setPrintEntries([](report::ReportControl&, const QString&, const QString&) { return short(0); },
                                    [](report::ReportControl&, const QString&, const QString&) { return short(0); });
    QString hintOffline;
    QString hintAfterF6;
    bool onlineAfterF6 = false;
    loseConsoleMidHeat(bytes(frame('1', '1', "1:05.20", 'G')),
                       [](online::Form27& screen) { return screen.goalBox(1)->text().contains(QStringLiteral("1:05.20")); },
                       [&](online::Form27& screen) {
                           hintOffline = screen.linkHintText();
                           QKeyEvent f6(QEvent::KeyPress, Qt::Key_F6, Qt::NoModifier);
                           QApplication::sendEvent(screen.goalBox(1), &f6);
                           onlineAfterF6 = screen.isOnline();
                           hintAfterF6 = screen.linkHintText();
                       });
    online::Form27::setPrintEntries({}, {});
    ui::forms::instance<results::Form28>().unload();
    EXPECT_EQ(choosertest::shownTexts(boxes_).value(0), QStringLiteral("ＨＱＰ－６０の接続を確認して下さい"));
    // No scoreboard or display terminal is in use, so F1 to F4 stay disabled.
    EXPECT_EQ(hintOffline, QStringLiteral("接続を確かめて F6・F7 を押すとオンラインに戻ります"));
    EXPECT_TRUE(onlineAfterF6);
    EXPECT_EQ(hintAfterF6, QString());
}

// A touch kept out of heat 1 (No to going on) waits for the heat opened next. The heat the
// chooser moved on to (heat 2) takes it at once while it replaces nothing stored; another
// heat, or a stored time it would replace, takes it only on the operator's word.
TEST_F(ConsoleOnPty, AKeptTouchGoesIntoAnotherHeatOrOverAStoredTimeOnlyWhenTheOperatorSays)
{
    struct Case {
        const char* name;
        const char* opened;      // the heat typed after the chooser moved on
        const char* heat2Split;  // lane 1's split stored in heat 2 beforehand, or none
        ui::MsgAnswer answer;    // to the question, when one comes
        const char* asked;       // the question's lines between the touch and the question
        const char* splitAfter;  // lane 1's stored split in the heat opened
    };
    const Case cases[] = {
        {"heat 1 again, No", "1", nullptr, ui::MsgAnswer::No,
         "次の組として選ばれたのは 競技5 2組 でした。\r水路1 に保存されている 32.10 を置き換えます。\r", "32.10"},
        {"heat 1 again, Yes", "1", nullptr, ui::MsgAnswer::Yes,
         "次の組として選ばれたのは 競技5 2組 でした。\r水路1 に保存されている 32.10 を置き換えます。\r", "28.88"},
        {"the heat moved on to", "2", nullptr, ui::MsgAnswer::No, nullptr, "28.88"},
        {"the heat moved on to, over a stored split", "2", "30.00", ui::MsgAnswer::No,
         "水路1 に保存されている 30.00 を置き換えます。\r", "30.00"},
    };
    meet_.exec(QStringLiteral("UPDATE プログラム SET 組 = 2 WHERE 競技番号 = 5;"));
    resultstest::EventSpec heat2 = spec_;
    heat2.heat = 2;
    meet_.exec(resultstest::heatRowSql(heat2, 1, 101) + resultstest::heatRowSql(heat2, 2, 102));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        meet_.exec(QStringLiteral("UPDATE 記録マスター SET ゴール = NULL, ラップ1 = NULL;"));
        if (c.heat2Split)
            meet_.exec(QStringLiteral("UPDATE 記録マスター SET ラップ1 = '%1 ' WHERE 組 = 2 AND 水路 = 1")
                           .arg(QString::fromUtf8(c.heat2Split).rightJustified(8)));
        swgene::gKyogiSetFlg = 0;
        swgene::gPendingFrame.clear();
        boxes_.clear();
        Form11 chooser;
        typeHeat(chooser, QStringLiteral("1"));
        // Heat 1: lane 1's split and goal, the console's reset, and the next heat's first touch.
        boxes_.push(ui::MsgAnswer::No);
        bool written = false;
        runHeat(chooser, [&](online::Form27&) {
            if (!written) {
                console_.write(bytes(frame('1', '1', "32.10", 'L') + frame('1', '1', "1:05.00", 'G')
                                     + onlinetest::resetFrame() + frame('1', '1', "28.88", 'L')));
                written = true;
            }
            return !swgene::gPendingFrame.isEmpty();
        });
        ASSERT_EQ(storedIn(1, "ラップ1", 1), QStringLiteral("32.10"));
        ASSERT_EQ(chooser.heatBox()->text().trimmed(), QStringLiteral("2")) << "the chooser moved on";

        boxes_.clear();
        boxes_.push(c.answer);
        choosertest::type(chooser.heatBox(), QString::fromUtf8(c.opened));
        runHeat(chooser, [](online::Form27&) { return true; });
        const QStringList shown = choosertest::shownTexts(boxes_);
        if (c.asked) {
            EXPECT_EQ(shown, QStringList{QStringLiteral("前の組で取り込まなかったタッチがあります。（水路1 50m 28.88）\r")
                                         + QString::fromUtf8(c.asked)
                                         + QStringLiteral("このタッチをこの組に取り込みますか？\r（いいえ：取り込まずに次に開く組まで残します）")});
        } else {
            EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
        }
        EXPECT_EQ(storedIn(QString::fromUtf8(c.opened).toInt(), "ラップ1", 1), QString::fromUtf8(c.splitAfter));
        EXPECT_EQ(swgene::gPendingFrame.isEmpty(), c.answer == ui::MsgAnswer::Yes || !c.asked)
            << "a touch not taken waits on";
    }
}

// Another terminal re-seeds event 5 into one heat while heat 2 is open: the first save of the
// heat, started by a goal frame, F6 or F10, tells the operator once and the screen leaves;
// nothing is written into the heat removed, nor printed.
TEST_F(ConsoleOnPty, AHeatRemovedElsewhereIsToldOnceAndTheScreenLeaves)
{
    struct Case {
        const char* name;
        QString frames; // written once heat 2 is gone
        int key;        // then pressed, once lane 1 shows the first frame; 0: none
    };
    const Case cases[] = {
        {"goal frames", frame('1', '1', "1:05.20", 'G') + frame('2', '2', "1:06.00", 'G'), 0},
        {"a goal frame on a lane without a row", frame('3', '1', "1:05.20", 'G'), 0},
        {"a split, then F10", frame('1', '1', "31.50", 'L'), Qt::Key_F10},
        {"a split, then F6", frame('1', '1', "31.50", 'L'), Qt::Key_F6},
    };
    int printed = 0;
    const auto print = [&printed](report::ReportControl&, const QString&, const QString&) {
        ++printed;
        return short(0);
    };
    online::Form27::setPrintEntries(print, print);
    resultstest::EventSpec heat2 = spec_;
    heat2.heat = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        meet_.exec(QStringLiteral("DELETE FROM 記録マスター WHERE 組 = 2; UPDATE プログラム SET 組 = 2 WHERE 競技番号 = 5;")
                   + resultstest::heatRowSql(heat2, 1, 101) + resultstest::heatRowSql(heat2, 2, 102));
        swgene::gKyogiSetFlg = 0;
        ui::ScriptedMessageBoxes boxes;
        Form11 chooser;
        typeHeat(chooser, QStringLiteral("2"));
        bool removed = false;
        bool left = true; // stays true when the step is not asked again
        QElapsedTimer written;
        runHeat(chooser, [&](online::Form27& screen) {
            if (!removed) {
                EXPECT_EQ(testsupport::otherTerminalStores(
                              meet_.path(), {QStringLiteral("DELETE FROM 記録マスター WHERE 競技番号 = 5 AND 組 = 2"),
                                             QStringLiteral("UPDATE プログラム SET 組 = 1 WHERE 競技番号 = 5")}),
                          QStringLiteral("done"));
                console_.write(bytes(c.frames));
                written.start();
                removed = true;
                return false;
            }
            // The screen leaves by itself, or on the case's key; where it stays, F10 with Yes
            // to whatever it asks makes it go.
            const bool pressed = c.key != 0 && !screen.distanceLabel(1)->text().trimmed().isEmpty();
            if (!pressed && !written.hasExpired(2000))
                return false;
            for (int n = 0; n < 8; ++n)
                boxes.push(ui::MsgAnswer::Yes);
            if (pressed) {
                QKeyEvent key(QEvent::KeyPress, c.key, Qt::NoModifier);
                QApplication::sendEvent(screen.goalBox(1), &key);
            }
            left = pressed && !screen.isVisible();
            return true;
        });
        EXPECT_TRUE(left) << "the screen left by itself";
        EXPECT_EQ(choosertest::shownTexts(boxes).join(QLatin1Char('|')).toStdString(),
                  "競技No.5 2組は他の端末で削除されました。\r入力した記録は保存しません。");
        EXPECT_EQ(meet_.value(QStringLiteral("SELECT count(*) FROM 記録マスター WHERE 組 = 2")).toInt(), 0)
            << "nothing written into the heat removed";
        EXPECT_EQ(printed, 0);
    }
    online::Form27::setPrintEntries({}, {});
    ui::forms::instance<results::Form28>().unload();
}

// Heat 2 took a goal and was removed by another terminal before the console ended it: the
// heat opened next has no heat before it. Nothing is read or asked for heat 2, and the next
// goal is this heat's.
TEST_F(ConsoleOnPty, AHeatRemovedElsewhereIsNoHeatBeforeTheNext)
{
    resultstest::EventSpec heat2 = spec_;
    heat2.heat = 2;
    meet_.exec(QStringLiteral("UPDATE プログラム SET 組 = 2 WHERE 競技番号 = 5;") + resultstest::heatRowSql(heat2, 1, 101)
               + resultstest::heatRowSql(heat2, 2, 102));
    ui::ScriptedMessageBoxes boxes;
    Form11 chooser;
    typeHeat(chooser, QStringLiteral("2"));
    bool removed = false;
    runHeat(chooser, [&](online::Form27&) {
        if (!removed) {
            EXPECT_EQ(testsupport::otherTerminalStores(
                          meet_.path(), {QStringLiteral("DELETE FROM 記録マスター WHERE 競技番号 = 5 AND 組 = 2"),
                                         QStringLiteral("UPDATE プログラム SET 組 = 1 WHERE 競技番号 = 5")}),
                      QStringLiteral("done"));
            console_.write(bytes(frame('1', '1', "1:05.20", 'G')));
            removed = true;
        }
        return false; // the screen leaves by itself
    });
    ASSERT_EQ(choosertest::shownTexts(boxes).join(QLatin1Char('|')).toStdString(),
              "競技No.5 2組は他の端末で削除されました。\r入力した記録は保存しません。");
    boxes.clear();

    console_.answer({{QByteArray("\x06")}});
    choosertest::type(chooser.eventBox(), QStringLiteral("5"));
    choosertest::press(chooser.eventBox(), Qt::Key_Return);
    chooser.heatBox()->selectAll();
    choosertest::type(chooser.heatBox(), QStringLiteral("1"));
    bool written = false;
    runHeat(chooser, [&](online::Form27&) {
        if (!std::exchange(written, true))
            console_.write(bytes(frame('2', '1', "1:06.12", 'G')));
        return !stored("ゴール", 2).isEmpty();
    });
    EXPECT_EQ(choosertest::shownTexts(boxes).join(QLatin1Char('|')).toStdString(), "");
    EXPECT_EQ(stored("ゴール", 2), QStringLiteral("1:06.12"));
    EXPECT_EQ(meet_.value(QStringLiteral("SELECT count(*) FROM 記録マスター WHERE 組 = 2")).toInt(), 0)
        << "nothing written into the heat removed";
}

} // namespace
