// The heat-sheet chooser: the rules of what it hands over (the preliminary and B final of a
// final, the sheet's caption, the next heat or event it proposes), and the screen driven by
// keys with the sheets stood in for by openers that note what they were given.

#include "heats/form26.h"

#include "heat_sheet_fixture.h"
#include "other_terminal.h"
#include "shell/screen_table.h"

#include <QComboBox>
#include <QLineEdit>

using namespace heats;
using heatsheet_test::SheetFixture;

namespace {

ProgrammeEntry event(int number, int sex, const char* stroke, const char* round, int heats = 1, int classNo = 0)
{
    return programmeEntry(ProgramRow{number, sex, QStringLiteral(" 100m"), u(stroke), u(round), classNo, heats});
}

TEST(HeatSheetChooserRules, AFinalFindsItsPreliminaryAndBFinal)
{
    const std::vector<ProgrammeEntry> programme{
        event(1, 2, "自由形", "予選", 3), event(2, 1, "自由形", "予選", 2, 1), event(3, 1, "自由形", "予選", 2, 2),
        event(4, 1, "自由形", "Ｂ決勝", 1, 2), event(5, 1, "自由形", "Ａ決勝", 1, 2), event(6, 1, "自由形", "スイムオフ", 1, 2),
        event(7, 1, "背泳ぎ", "決勝")};
    struct Case {
        int eventNo;
        bool classDivision;
        int preliminary;
        bool bFinal;
    } cases[] = {
        {5, true, 3, true},   // same class only
        {5, false, 2, true},  // without class division the first men's preliminary
        {6, true, 3, false},  // a swim-off has no B final
        {4, true, 3, false},  // nor has a B final
        {7, true, 0, false},  // no preliminary of that stroke
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eventNo);
        const FinalLinks links = finalLinks(programme, programme[static_cast<std::size_t>(c.eventNo - 1)], c.classDivision);
        EXPECT_EQ(c.preliminary, links.preliminaryNo);
        EXPECT_EQ(c.bFinal, links.bFinal);
    }
}

TEST(HeatSheetChooserRules, CaptionsNameTheEventAndTheHeatOfHeatTypedRounds)
{
    EXPECT_EQ(u("競技No.　　５  男子   100m  リレー          タイム決勝  東京    　１組"),
              sheetCaption(event(5, 1, "リレー", "タイム決勝"), 1, u("東京") + QString(16, QLatin1Char(' '))));
    EXPECT_EQ(u("競技No.１２３  女子   100m  自由形          Ａ決勝      "),
              sheetCaption(event(123, 2, "自由形", "Ａ決勝"), 1, QString(20, QLatin1Char(' '))));
}

TEST(HeatSheetChooserRules, TheNextHeatOrEventIsProposed)
{
    const std::vector<ProgrammeEntry> programme{event(5, 1, "自由形", "予選", 3), event(8, 1, "自由形", "決勝")};
    struct Case {
        int eventNo, heat, nextEvent;
        std::optional<int> nextHeat;
    } cases[] = {{5, 1, 5, 2}, {5, 3, 8, std::nullopt}, {8, 1, 8, std::nullopt}};
    for (const Case& c : cases) {
        const Proposal p = proposalAfter(programme, c.eventNo, c.heat);
        EXPECT_EQ(c.nextEvent, p.eventNo) << c.eventNo << "/" << c.heat;
        EXPECT_EQ(c.nextHeat, p.heat) << c.eventNo << "/" << c.heat;
    }
}

class Chooser : public SheetFixture {
protected:
    Chooser()
    {
        for (const char* sheet : {"Form19", "Form23"})
            shell::setScreenOpener(QString::fromLatin1(sheet), [this, sheet](QWidget* caller) {
                const HeatSheetHandOver& h = qobject_cast<Form26*>(caller)->handOver();
                opened_ << QStringLiteral("%1 %2/%3 prelim %4 B %5 %6")
                               .arg(QString::fromLatin1(sheet)).arg(h.event.number).arg(h.heat).arg(h.preliminaryNo)
                               .arg(h.bFinal).arg(h.caption);
            });
    }
    ~Chooser() override
    {
        shell::setScreenOpener(QStringLiteral("Form19"), {});
        shell::setScreenOpener(QStringLiteral("Form23"), {});
    }
    std::unique_ptr<Form26> open()
    {
        auto form = std::make_unique<Form26>();
        EXPECT_TRUE(form->activate());
        form->showModeless();
        form->activateWindow();
        QApplication::processEvents();
        return form;
    }
    QStringList opened_;
};

TEST_F(Chooser, AHeatOpensItsSheetAndTheNextHeatIsProposed)
{
    auto form = open();
    focus(form->Text1);
    type(QStringLiteral("1"));
    press(Qt::Key_Return);
    type(QStringLiteral("3"));
    EXPECT_EQ(QStringList{u("入力値が範囲を超えています。(1～2)")}, messages()) << "event 1 has two heats";
    boxes_.clear();
    form->Text2->selectAll();
    type(QStringLiteral("2"));
    press(Qt::Key_Return);
    ASSERT_EQ(1, opened_.size());
    EXPECT_EQ(u("Form19 1/2 prelim 0 B 0 競技No.　　１  男子   100m  自由形          予選            　２組").toStdString(),
              opened_[0].toStdString());
    EXPECT_EQ(QStringLiteral("  2"), form->Text1->text()) << "after the last heat the next event";
    EXPECT_TRUE(form->Text2->text().isEmpty());
    EXPECT_TRUE(form->Text1->hasFocus());

    // a final opens as soon as the event box is left, with its preliminary
    press(Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(2, opened_.size());
    EXPECT_TRUE(opened_[1].startsWith(QStringLiteral("Form19 2/1 prelim 1 B 0"))) << opened_[1].toStdString();
    EXPECT_EQ(QStringLiteral("  3"), form->Text1->text());

    // relays open the relay sheet
    press(Qt::Key_Return);
    type(QStringLiteral("1"));
    press(Qt::Key_F5);
    ASSERT_EQ(3, opened_.size());
    EXPECT_TRUE(opened_[2].startsWith(QStringLiteral("Form23 3/1 prelim 0"))) << opened_[2].toStdString();
    EXPECT_EQ(QStringLiteral("  3"), form->Text1->text()) << "after the last event the number stays";
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
}

// Another terminal changes the programme while the chooser is open: the event typed is
// checked against its row as stored now.
struct ProgrammeChange {
    const char* name;
    const char* change; // stored by the other terminal
    const char* event;  // typed into the event box, then Enter
    const char* heat;   // typed into the heat box, then Enter; none for a final
    const char* opened; // the start of what the sheet was given; none: nothing opened
    const char* shown;  // the messages, joined by "|"
};

void PrintTo(const ProgrammeChange& c, std::ostream* os)
{
    *os << c.name;
}

class ChooserBesideAnotherTerminal : public Chooser, public testing::WithParamInterface<ProgrammeChange> {};

TEST_P(ChooserBesideAnotherTerminal, TheEventTypedIsCheckedAgainstItsStoredRow)
{
    const ProgrammeChange& c = GetParam();
    auto form = open();
    ASSERT_EQ(QStringLiteral("done"), testsupport::otherTerminalStores(meet_.path(), {u(c.change)}));
    focus(form->Text1);
    type(QString::fromUtf8(c.event));
    press(Qt::Key_Return);
    if (c.heat) {
        type(QString::fromUtf8(c.heat));
        press(Qt::Key_Return);
    }
    QApplication::processEvents();
    EXPECT_EQ(c.shown, messages().join(QLatin1Char('|')).toStdString());
    if (!c.opened) {
        EXPECT_TRUE(opened_.isEmpty()) << opened_.join(QLatin1Char('|')).toStdString();
        return;
    }
    ASSERT_EQ(1, opened_.size());
    EXPECT_TRUE(opened_[0].startsWith(u(c.opened))) << opened_[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChooserBesideAnotherTerminal,
    testing::Values(
        ProgrammeChange{"aThirdHeat", "UPDATE プログラム SET 組 = 3 WHERE 競技番号 = 1", "1", "3", "Form19 1/3", ""},
        ProgrammeChange{"oneHeatLeft", "UPDATE プログラム SET 組 = 1 WHERE 競技番号 = 1", "1", "2", nullptr,
                        "入力値が範囲を超えています。(1～1)|組を指定して下さい。"},
        ProgrammeChange{"anEventAdded",
                        "INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, クラス番号) "
                        "VALUES (4, 2, '自由形', ' 100m', '予選', 1, 0)",
                        "4", "1", "Form19 4/1", ""},
        ProgrammeChange{"theFinalDeleted", "DELETE FROM プログラム WHERE 競技番号 = 2", "2", nullptr, nullptr,
                        "  2：指定のＮｏは登録されていません。"},
        ProgrammeChange{"aBFinalAdded",
                        "INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, クラス番号) "
                        "VALUES (5, 1, '自由形', ' 100m', 'Ｂ決勝', 1, 0)",
                        "2", nullptr, "Form19 2/1 prelim 1 B 1", ""}),
    [](const testing::TestParamInfo<ProgrammeChange>& info) { return std::string(info.param.name); });

// While the sheet of the last heat is open another terminal adds a heat: the chooser
// proposes it when the sheet closes.
TEST_F(Chooser, TheHeatAddedWhileTheSheetWasOpenIsProposedNext)
{
    shell::setScreenOpener(QStringLiteral("Form19"), [this](QWidget*) {
        opened_ << testsupport::otherTerminalStores(meet_.path(), {u("UPDATE プログラム SET 組 = 3 WHERE 競技番号 = 1")});
    });
    auto form = open();
    focus(form->Text1);
    type(QStringLiteral("1"));
    press(Qt::Key_Return);
    type(QStringLiteral("2"));
    press(Qt::Key_Return);
    EXPECT_EQ(QStringList{QStringLiteral("done")}, opened_);
    EXPECT_EQ(QStringLiteral("  1"), form->Text1->text());
    EXPECT_EQ(QStringLiteral(" 3"), form->Text2->text());
    EXPECT_TRUE(form->Text2->hasFocus());
}

TEST_F(Chooser, UnknownEventsAndHeatsAreRefused)
{
    auto form = open();
    focus(form->Text1);
    type(QStringLiteral("9"));
    press(Qt::Key_Return);
    EXPECT_TRUE(form->Text1->hasFocus());
    EXPECT_TRUE(form->Text1->text().isEmpty());
    form->Text2->setText(QStringLiteral("0"));
    type(QStringLiteral("1"));
    press(Qt::Key_Return);
    focus(form->Text2);
    form->Text2->clear();
    press(Qt::Key_F5);
    EXPECT_EQ((QStringList{u("  9：指定のＮｏは登録されていません。"), u("組を指定して下さい。")}), messages());
    EXPECT_TRUE(opened_.isEmpty());
    // leaving the empty event box for the list shows nothing
    form->Text1->clear();
    focus(form->Text1);
    focus(form->Combo1);
    EXPECT_EQ(2, messages().size());
}

TEST_F(Chooser, F4FirstLeavesTheEventBoxWhoseCheckCanStopIt)
{
    auto form = open();
    press(Qt::Key_F4);
    EXPECT_EQ(QStringList{u("番号を指定して下さい。")}, messages()) << "nothing printed without an event";
    EXPECT_TRUE(form->Text1->hasFocus());
}

TEST_F(Chooser, NoProgrammeClosesTheChooser)
{
    meet_.exec(QStringLiteral("DELETE FROM プログラム"));
    Form26 form;
    EXPECT_FALSE(form.activate());
    EXPECT_EQ(QStringList{u("プログラム登録がありません。登録を行ってください。")}, messages());
}

} // namespace
