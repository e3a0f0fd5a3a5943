// The online chooser driven as an operator would: keys typed into its boxes, the link to
// the timing console through the null or a scripted line, the messages answered by the
// scripted responder, and the online heat screen stood in for by an opener that notes the
// heat and caption it was opened on.
#include "live/form11.h"

#include "chooser_keys.h"
#include "common/profile.h"
#include "common/swgene.h"
#include "gui_app.h"
#include "live/live_screens.h"
#include "meet_fixture.h"
#include "platform/line/fake_transport.h"
#include "platform/line/line_transport.h"
#include "platform/ui/message_box.h"
#include "shell/screen_table.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

using namespace live;

namespace {

const QString kLinkDown = QStringLiteral("ＨＱＰ－６０の接続を確認して下さい。");

class OnlineChooser : public testing::Test {
protected:
    OnlineChooser()
        : meet_(QStringLiteral("UPDATE 大会設定 SET タッチ板 = 1, 使用水路予選 = 8, 使用水路決勝 = 10, クラス分け = 0;"
                               "INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, クラス番号) VALUES "
                               "(5, 1, '自由形', ' 100m', '予選', 2, 0), (6, 2, '平泳ぎ', ' 200m', 'タイム決勝', 3, 0),"
                               "(9, 2, '背泳ぎ', '  50m', '決勝', 1, 0);"))
        , opened_(meet_.path())
    {
        guiApp();
        shell::setScreenOpener(QStringLiteral("Form27"), [this](QWidget* caller) {
            opened_heats_ << swgene::gKyogiInfo[1] + QLatin1Char('/') + swgene::gKyogiInfo[6];
            captions_ << caller->property("onlineCaption").toString();
            pendingSel_ << swgene::gPendingSel;
            // The frame counts as taken by the heat screen. A later opening in the same test then
            // has to rely on the line.
            swgene::gPendingFrame.clear();
            swgene::gKyogiSetFlg = 1;
            // Counts down the openings that ask for the next heat: starting from 2, the first two
            // answer true and the third false.
            swgene::gAutoNextFlg = autoNextAnswers_ > 0;
            autoNextAnswers_ = std::max(0, autoNextAnswers_ - 1);
        });
        swgene::gKyogiSetFlg = 0;
    }
    ~OnlineChooser() override
    {
        shell::setScreenOpener(QStringLiteral("Form27"), {});
        swgene::gKyogiSetFlg = 0;
        swgene::gAutoNextFlg = false;
        swgene::gPendingFrame.clear();
        swgene::gPendingFlg = false;
        swgene::gPendingSel = 0;
        swgene::gKyogiInfo.fill(QString());
        swgene::gDenkoUse = false;
        swgene::gSelDen1 = 0;
    }

    static void type(QWidget* box, const QString& keys) { choosertest::type(box, keys); }
    static void press(QWidget* box, int key) { choosertest::press(box, key); }
    // Types the event and, when the heat box is shown, the heat, each ended with Enter.
    void choose(Form11& form, const QString& event, const QString& heat = {})
    {
        // Text already in the box is selected so that the typed keys replace it and are not added
        // to it.
        form.eventBox()->selectAll();
        type(form.eventBox(), event);
        press(form.eventBox(), Qt::Key_Return);
        // For a final the heat box is hidden and Enter on the event has already started the
        // opening, so there is nothing more to type.
        if (heat.isEmpty() || form.heatBox()->isHidden())
            return;
        form.heatBox()->selectAll();
        type(form.heatBox(), heat);
        press(form.heatBox(), Qt::Key_Return);
    }
    QStringList messages() const { return choosertest::shownTexts(boxes_); }

    // opened_ is built from the path of meet_, so meet_ has to be declared first; it is also
    // destroyed after opened_.
    testsupport::MeetDatabase meet_;
    testsupport::OpenedMeet opened_;
    ui::ScriptedMessageBoxes boxes_;
    QStringList opened_heats_, captions_;
    QList<int> pendingSel_;
    int autoNextAnswers_ = 0;
};

// How the link to the console is set up for one case.
enum class Link { None, Answers, Silent, Pending };

// Runs the same entry over four states of the link. Opening needs either a pending frame or a
// console that answers; without them the message appears and no heat screen opens.
TEST_F(OnlineChooser, CompleteEntriesOpenTheHeatScreenOnlyWhenTheLinkIsUp)
{
    const struct {
        const char* name;
        Link link;
        const char* event;
        const char* heat;
        QStringList opened;
        QStringList messages;
        const char* eventBoxAfter;
        const char* heatBoxAfter;
    } cases[] = {
        {"a final with a pending frame", Link::Pending, "9", "", {QStringLiteral("  9/1")}, {}, "", ""},
        {"a final on the null line", Link::None, "9", "", {}, {kLinkDown}, "", "  "},
        {"a heat on the null line keeps the boxes", Link::None, "5", "2", {}, {kLinkDown}, "5", " 2"},
        {"a heat the console answers for", Link::Answers, "5", "2", {QStringLiteral("  5/ 2")}, {}, "6", "1"},
        {"a console that stays silent", Link::Silent, "5", "1", {}, {kLinkDown}, "5", " 1"},
        {"an event not in the programme", Link::Pending, "7", "", {}, {QStringLiteral("指定の競技No.は登録されていません。")}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opened_heats_.clear();
        boxes_.clear();
        swgene::gKyogiSetFlg = 0;
        // Declared before line, so that it is still alive when the scoped line is taken down.
        // Leaving line empty keeps the null transport in place for the cases None and Pending.
        FakeTransport fake;
        std::optional<ScopedLineTransport> line;
        if (c.link == Link::Answers || c.link == Link::Silent) {
            // The silent console is a scripted empty reply, which is different from having no line
            // at all: the request is still sent.
            fake.script(c.link == Link::Answers ? QByteArray("\x06") : QByteArray());
            line.emplace(fake);
        }
        // The literal is split after the escape because a hex escape takes in all the hex digits
        // that follow; in one piece, the 0 would become part of the character.
        swgene::gPendingFrame = c.link == Link::Pending ? QStringLiteral("\x02" "0 21  1:03.00G") : QString();
        Form11 form;
        ASSERT_TRUE(form.activate());
        choose(form, QString::fromUtf8(c.event), QString::fromUtf8(c.heat));
        EXPECT_EQ(opened_heats_, c.opened);
        EXPECT_EQ(messages(), c.messages);
        EXPECT_EQ(form.eventBox()->text().trimmed(), QString::fromUtf8(c.eventBoxAfter));
        // Not trimmed, because the padding tells what happened: a heat that was tried stands in
        // two columns, as " 2" for a typed 2, while the next heat, merely offered after a success,
        // is a plain 1.
        EXPECT_EQ(form.heatBox()->text(), QString::fromUtf8(c.heatBoxAfter));
        if (c.link == Link::Answers || c.link == Link::Silent) {
            // The whole of what was sent is compared, so a second request or a retry would fail
            // here.
            EXPECT_EQ(fake.sent(), QByteArray("\xC1")) << "the console is asked once";
        }
    }
}

TEST_F(OnlineChooser, APendingFrameIsHandedOverWithTheCaptionOfTheHeat)
{
    swgene::gPendingFrame = QStringLiteral("\x02" "0 21  1:03.00G");
    Form11 form;
    ASSERT_TRUE(form.activate());
    choose(form, QStringLiteral("9"));
    choose(form, QStringLiteral("5"), QStringLiteral("2"));
    EXPECT_EQ(pendingSel_, QList<int>{1}) << "only the first opening holds the frame";
    ASSERT_EQ(captions_.size(), 1);
    EXPECT_TRUE(captions_[0].startsWith(QStringLiteral("競技No.  9  "))) << captions_[0].toStdString();
    // A final has no heat number, so its caption must not have one either.
    EXPECT_FALSE(captions_[0].contains(QStringLiteral("組")));
    EXPECT_EQ(messages(), QStringList{kLinkDown});
}

TEST_F(OnlineChooser, TheNextHeatOpensAtOnceWhenTheHeatScreenAsksForIt)
{
    FakeTransport fake;
    ScopedLineTransport line(fake);
    // One reply for each opening that will be tried: two answers, then silence.
    for (const char* reply : {"\x06", "\x06", ""})
        fake.script(QByteArray(reply));
    // Heat 1 opens and asks for the next, heat 2 opens and asks again. Event 5 has two heats, so
    // the third try is heat 1 of event 6, which the silent console stops.
    autoNextAnswers_ = 2; // F9 on the first two heats
    Form11 form;
    ASSERT_TRUE(form.activate());
    choose(form, QStringLiteral("5"), QStringLiteral("1"));
    EXPECT_EQ(opened_heats_, (QStringList{QStringLiteral("  5/ 1"), QStringLiteral("  5/ 2")}));
    ASSERT_EQ(captions_.size(), 2);
    // The caption writes the heat with a full-width digit.
    EXPECT_TRUE(captions_[1].endsWith(QStringLiteral("    　２組"))) << captions_[1].toStdString();
    EXPECT_EQ(messages(), QStringList{kLinkDown}) << "the third opening finds the console silent";
    EXPECT_EQ(form.eventBox()->text(), QStringLiteral("  6")) << "on to the first heat of the next event";
    EXPECT_EQ(form.heatBox()->text(), QStringLiteral(" 1"));
    // Asked again before each heat, also when the heats follow each other without typing.
    EXPECT_EQ(fake.sends().size(), 3);
}

TEST_F(OnlineChooser, AfterTheLastEventTheBoxesEmpty)
{
    swgene::gPendingFrame = QStringLiteral("\x02" "0 21  1:03.00G");
    Form11 form;
    ASSERT_TRUE(form.activate());
    choose(form, QStringLiteral("9"));
    EXPECT_EQ(opened_heats_, QStringList{QStringLiteral("  9/1")});
    EXPECT_EQ(form.eventBox()->text().trimmed(), QString()) << "event 10 is not in the programme";
    EXPECT_EQ(form.heatBox()->text().trimmed(), QString());
}

TEST_F(OnlineChooser, AnEmptyProgrammeClosesTheChooser)
{
    // Emptied before the form is made, so that activation finds no event to offer and reports
    // failure.
    meet_.exec(QStringLiteral("DELETE FROM プログラム"));
    Form11 form;
    EXPECT_FALSE(form.activate());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("プログラム登録がありません。登録を行ってください。")});
}

TEST_F(OnlineChooser, OpensByItsNameAndClosesWithF10)
{
    registerScreens();
    // Queued before openScreen, which does not return while the modal screen is open. The timer
    // fires inside that modal loop and sends F10; without it the test would wait forever.
    QTimer::singleShot(0, [] {
        auto* form = qobject_cast<Form11*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
        QApplication::sendEvent(form->eventBox(), &f10);
    });
    EXPECT_TRUE(shell::openScreen(QStringLiteral("Form11"), nullptr));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The registered opener is global, so it is removed here; the fixture's destructor takes care
    // of Form27 only.
    shell::setScreenOpener(QStringLiteral("Form11"), {});
}

TEST_F(OnlineChooser, TheLayoutModeIsReadKeptAndWrittenForTheHeatBoard)
{
    QString folder;
    const QString ini = FNC_SwimIniPath(folder);
    // Set before the form is built, because this text decides which modes the box offers.
    SetProfileEx(ini, QStringLiteral("Denko"), QStringLiteral("DenkoPara1"), QStringLiteral("00000000000"));
    const auto patternFile = [] {
        QFile f(QDir(programFolder()).filePath(QStringLiteral("denptn.ini")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    const auto written = [](const char* code) { return QByteArray(code) + QByteArray(250, '@') + "\r\n"; };
    {
        // The inner block closes the file, so the form reads complete contents.
        QFile f(QDir(programFolder()).filePath(QStringLiteral("denptn.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("21F21F\r\n"); // mode 11 of this screen, not in the canonical form
    }
    swgene::gDenkoUse = true;
    swgene::gSelDen1 = 11;
    {
        Form11 form;
        EXPECT_EQ(form.layoutModeBox()->count(), 9) << "eleven zeros offer mode 11 as well";
        // The position in the box is not the mode number: mode 11 is the ninth entry, index 8.
        EXPECT_EQ(form.layoutModeBox()->currentIndex(), 8);
        // Building the form is enough to read the pattern, select its mode and write the file
        // again, with the filler characters added.
        EXPECT_EQ(patternFile(), written("21F21F")) << "rewritten in the canonical form";
        EXPECT_EQ(GetProfileEx(ini, QStringLiteral("Denko"), QStringLiteral("Sel_Den1")), QStringLiteral("11"));
        ASSERT_TRUE(form.activate());
        // Activation then puts the first mode in place of the one read, and the file and gSelDen1
        // follow it.
        EXPECT_EQ(form.layoutModeBox()->currentIndex(), 0) << "the first activation selects the first mode";
        EXPECT_EQ(patternFile(), written("11F11F"));
        EXPECT_EQ(swgene::gSelDen1, 0);
    }
}

TEST_F(OnlineChooser, AModeChosenFromTheDroppedListSendsTheFocusBackToTheEventBox)
{
    swgene::gDenkoUse = true;
    for (const bool dropped : {false, true}) {
        SCOPED_TRACE(dropped ? "dropped" : "by keyboard");
        Form11 form;
        // Shown because the focus and the dropped list need a real window.
        form.show();
        QComboBox* modes = form.layoutModeBox();
        modes->setFocus();
        // The list has to be open when the choice is handled, since that is what tells a pick with
        // the mouse from stepping by keyboard.
        if (dropped)
            modes->showPopup();
        modes->setCurrentIndex(1);
        // Called directly because setCurrentIndex in code does not send the signal of a choice
        // made by the user.
        form.layoutModeChosen();
        modes->hidePopup();
        // The form's own focusWidget is asked, which works even when the test window is not the
        // active one. By keyboard the focus stays in the box, so that the operator can go on
        // stepping.
        EXPECT_EQ(form.focusWidget(), dropped ? static_cast<QWidget*>(form.eventBox()) : modes);
        EXPECT_EQ(swgene::gSelDen1, 1);
    }
}

TEST_F(OnlineChooser, WithoutTheScoreboardTheLayoutModeIsHidden)
{
    swgene::gDenkoUse = false;
    Form11 form;
    EXPECT_TRUE(form.layoutModeBox()->isHidden());
    EXPECT_FALSE(form.layoutModeBox()->isEnabled());
    // The box is filled even though it is hidden, here with the five modes offered without further
    // settings.
    EXPECT_EQ(form.layoutModeBox()->count(), 5);
}

} // namespace
