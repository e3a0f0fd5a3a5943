// What the entry screen's reason lists show for stored results, how a reason is picked, and
// the record marks a typed goal shows, read from the controls as the operator sees them.
#include "entry_screen.h"

#include "common/swgene.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QWheelEvent>

using namespace results;
using namespace resultstest;

namespace {

// Puts heat rows and records into a meet database, opens the entry screen on them and compares its
// controls with the values expected. The loading tests check how a lane's stored status, leg, goal
// and marks decide its reason list, its goal text and whether its splits can be typed. The other
// tests type goals or work a list by keys, wheel and popup. They look first at the form's model,
// which takes a confirmed entry, and some then press F10 and read the stored row.
QString recordSql(int kind, int slot, const char* time)
{
    // Each arg call fills the lowest marker left, so kind, slot and time must stay in this order.
    // The closing semicolon lets several records and heat rows be joined into one script.
    return QStringLiteral("INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録) "
                          "VALUES (%1, %2, 1, '自由形', ' 100m', '%3');")
        .arg(kind)
        .arg(slot)
        .arg(QString::fromUtf8(time));
}

// The values given to laneRow follow this order: status, disqualified leg, goal, record marks.
const QString kResultColumns = QStringLiteral("事由入力ステータス, 失格泳者, ゴール, 新記録印刷マーク");

// One lane's expected controls, filled by position from the tables below, so the field order
// matters. The item count includes the blank item at the top of the list.
struct ShownLane {
    int lane;
    QString selected; // the selected item's text
    int items;
    bool boxEnabled;
    QString goal;
    bool splitsEnabled;
};

class ReasonLists : public EntryScreen {
protected:
    // Uses EXPECT throughout, so one wrong control does not hide the others. Only the first split
    // cell is read, standing for the lane's splits.
    void expectShown(const ShownLane& s)
    {
        const QComboBox* box = form_->reasonBox(s.lane);
        EXPECT_EQ(box->currentText(), s.selected) << "lane " << s.lane;
        EXPECT_EQ(box->count(), s.items) << "lane " << s.lane;
        EXPECT_EQ(box->isEnabled(), s.boxEnabled) << "lane " << s.lane;
        EXPECT_EQ(form_->goalBox(s.lane)->text(), s.goal) << "lane " << s.lane;
        EXPECT_EQ(form_->splitCell(s.lane, 1)->isEnabled(), s.splitsEnabled) << "lane " << s.lane;
    }
    // The values go into the SQL as they are, so a text needs its own single quotes and an unknown
    // leg is written NULL.
    QString laneRow(const EventSpec& spec, int lane, int entrant, const QString& values)
    {
        return heatRowSql(spec, lane, entrant, kResultColumns, values);
    }
};

// Shown for a withdrawn or disqualified lane. It is not the same as the empty string, which an
// empty lane shows.
const QString kBlank8(8, QLatin1Char(' '));

TEST_F(ReasonLists, StoredIndividualResultsShowTheirReasons)
{
    EventSpec spec;
    // Goals are stored nine characters wide and shown as eight. In ' 1:02.0# ' the mark in the
    // last place is shown as 0, giving " 1:02.00". Statuses 1 to 3 show blanks for 99:99.99, while
    // status 4 keeps its time and its splits.
    open(spec, laneRow(spec, 1, 101, QStringLiteral("0, NULL, ' 1:02.0# ', ''"))
                   + laneRow(spec, 2, 102, QStringLiteral("1, NULL, '99:99.99 ', ''"))
                   + laneRow(spec, 3, 101, QStringLiteral("2, NULL, '99:99.99 ', ''"))
                   + laneRow(spec, 4, 101, QStringLiteral("3, NULL, '99:99.99 ', ''"))
                   + laneRow(spec, 5, 101, QStringLiteral("4, NULL, ' 1:03.00 ', ''"))
                   + laneRow(spec, 7, 101, QStringLiteral("0, NULL, ' 1:01.00 ', '日本新    大会新    '")));
    // Five items are the blank and four reasons. Lane 7 has a sixth, for its record mark: two
    // marks are stored and the first is the one shown.
    const ShownLane shown[] = {
        {1, QString(), 5, true, QStringLiteral(" 1:02.00"), true},
        {2, QStringLiteral("棄権　　"), 5, true, kBlank8, false},
        {3, QStringLiteral("失格　　"), 5, true, kBlank8, false},
        {4, QStringLiteral("途中棄権"), 5, true, kBlank8, false},
        {5, QStringLiteral("OPEN　　"), 5, true, QStringLiteral(" 1:03.00"), true},
        {6, QString(), 5, false, QString(), false}, // no row: an empty lane
        {7, QStringLiteral("日本新"), 6, true, QStringLiteral(" 1:01.00"), true},
    };
    for (const ShownLane& s : shown)
        expectShown(s);
    // isHidden tells whether the box itself was hidden, so the check holds even while the form is
    // not on screen.
    EXPECT_TRUE(form_->reasonBox(9)->isHidden()) << "lanes past the lane count";
    EXPECT_FALSE(form_->reasonBox(9)->isEnabled());
}

TEST_F(ReasonLists, StoredRelayResultsShowTheirReasonsAndAnUnknownLeg)
{
    EventSpec spec;
    spec.stroke = 6;
    spec.lapCount = 8;
    // Lanes 1 and 2 have the same status and differ only in the leg: 3 gives 失格３, NULL gives the
    // plain 失格.
    open(spec, laneRow(spec, 1, 7, QStringLiteral("2, 3, '99:99.99 ', ''")) + laneRow(spec, 2, 7, QStringLiteral("2, NULL, '99:99.99 ', ''"))
                   + laneRow(spec, 3, 7, QStringLiteral("3, NULL, '99:99.99 ', ''"))
                   + laneRow(spec, 4, 7, QStringLiteral("4, NULL, ' 4:03.00 ', ''"))
                   + laneRow(spec, 5, 7, QStringLiteral("1, NULL, '99:99.99 ', ''")));
    // A relay lists a disqualification for each of four legs in place of the single one, so 5 - 1
    // + 4 = 8 items. An unknown leg needs one more, 9 in all.
    const ShownLane shown[] = {
        {1, QStringLiteral("失格３　"), 8, true, kBlank8, false},
        {2, QStringLiteral("失格　　"), 9, true, kBlank8, false},
        {3, QStringLiteral("途中棄権"), 8, true, kBlank8, false},
        {4, QStringLiteral("OPEN　　"), 8, true, QStringLiteral(" 4:03.00"), true},
        {5, QStringLiteral("棄権　　"), 8, true, kBlank8, false},
    };
    for (const ShownLane& s : shown)
        expectShown(s);
}

TEST_F(ReasonLists, ARelayDisqualifiedOnAnUnknownLegIsSavedAsItWasUntilALegIsPicked)
{
    EventSpec spec;
    spec.stroke = 6;
    spec.lapCount = 8;
    // Lane 1 starts the same as lane 2 and is never touched, so the save must leave its leg NULL.
    open(spec, laneRow(spec, 1, 7, QStringLiteral("2, NULL, '99:99.99 ', ''")) + laneRow(spec, 2, 7, QStringLiteral("2, NULL, '99:99.99 ', ''")));
    QComboBox* box = form_->reasonBox(2);
    press(box, Qt::Key_Return);
    EXPECT_EQ(box->currentText(), QStringLiteral("失格　　")) << "confirming the shown item changes nothing";
    // The unknown leg's item is the ninth, index 8. Five steps up give index 3, which is 失格２ after
    // the blank, 棄権 and 失格１.
    for (int up = 0; up < 5; ++up)
        press(box, Qt::Key_Up);
    press(box, Qt::Key_Return);
    EXPECT_EQ(box->currentText(), QStringLiteral("失格２　"));
    EXPECT_EQ(box->count(), 8) << "the unknown leg's item goes";
    press(box, Qt::Key_F10);
    // In SQL, joining a NULL with || makes the whole text NULL, so the leg goes through ifnull.
    const QString columns = QStringLiteral("事由入力ステータス || '|' || ifnull(失格泳者, '-') || '|' || ゴール || '|' || 棄権電光マーク");
    EXPECT_EQ(stored(1, columns), QStringLiteral("2|-|99:99.99 |DQ        "));
    EXPECT_EQ(stored(2, columns), QStringLiteral("2|2|99:99.99 |DQ        "));
}

TEST_F(ReasonLists, OnlyAPickFromTheDroppedListOrEnterAppliesAReason)
{
    open(EventSpec{});
    QComboBox* box = form_->reasonBox(1);
    press(box, Qt::Key_Down);
    type(box, QStringLiteral("O"));
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &wheel);
    // The box's selection and the model's reason are separate: moving the first must not touch the
    // second.
    EXPECT_EQ(form_->model().mJiyu[1], 0);
    // The arrow and the wheel notch each move one item, 0 to 2. The letter adds nothing, or the
    // list would have jumped on to OPEN.
    EXPECT_EQ(box->currentIndex(), 2) << "the list moved without taking a reason";
    enterGoal(2, QStringLiteral("1:05.00"));
    EXPECT_EQ(box->currentIndex(), 0) << "the refresh puts back a selection that was not confirmed";

    box->showPopup();
    // This only highlights the row in the open list; the Return that follows makes the pick.
    box->view()->setCurrentIndex(box->model()->index(2, 0));
    press(box->view(), Qt::Key_Return);
    EXPECT_EQ(form_->model().mJiyu[1], 2);
    EXPECT_EQ(box->currentText(), QStringLiteral("失格　　"));
    EXPECT_EQ(form_->focusWidget(), form_->goalBox(1));
}

TEST_F(ReasonLists, TypedGoalsShowTheRecordMarkTheyEarn)
{
    EventSpec spec;
    // 日本 stored with a mark in its last place; slot 3 holds no time (and has no name).
    open(spec, heatRowSql(spec, 1, 101) + heatRowSql(spec, 2, 102) + recordSql(0, 1, " 1:02.0#") + recordSql(0, 2, " 1:03.00")
                   + recordSql(0, 3, "00:00.00"));
    // The stored 日本 record counts as 1:02.00 and the 大会 record as 1:03.00. So 1:01.99 beats both,
    // 1:02.00 equals the first, 1:02.01 beats only the second, 1:03.00 equals it and 1:03.01 earns
    // nothing.
    struct Case {
        QString typed, item, board;
    } const cases[] = {
        {QStringLiteral("1:01.99"), QStringLiteral("日本新"), QStringLiteral("NR")}, // and 大会新 after it
        {QStringLiteral("1:02.00"), QStringLiteral("日本ﾀｲ"), QStringLiteral("NT")},
        {QStringLiteral("1:02"), QStringLiteral("日本ﾀｲ"), QStringLiteral("NT")}, // to a tenth: a blank last place
        {QStringLiteral("1:02.01"), QStringLiteral("大会新"), QStringLiteral("GR")},
        {QStringLiteral("1:03.00"), QStringLiteral("大会ﾀｲ"), QStringLiteral("GT")},
        {QStringLiteral("1:03.01"), QString(), QStringLiteral("  ")},
    };
    QComboBox* box = form_->reasonBox(1);
    // The goals go into the same lane one after another, so each must also replace the mark left
    // by the one before. The count would pass 6 if old mark items stayed.
    for (const Case& c : cases) {
        enterGoal(1, c.typed);
        EXPECT_EQ(box->currentText(), c.item) << c.typed.toStdString();
        EXPECT_EQ(box->count(), c.item.isEmpty() ? 5 : 6) << c.typed.toStdString();
        EXPECT_EQ(form_->model().mBoardMark[1], c.board) << c.typed.toStdString();
    }
    // A pick of the blank item clears the mark; the item stays listed until the list is refilled.
    enterGoal(1, QStringLiteral("1:00.00"));
    for (int up = 0; up < 5; ++up)
        press(box, Qt::Key_Up);
    press(box, Qt::Key_Return);
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(box->count(), 6);
    EXPECT_EQ(form_->model().mGoalMark[1], kBlank8);
    press(box, Qt::Key_F10);
    // trim takes off only the outer blanks, so the padding between the two marks remains. Both
    // marks are back although the blank pick had cleared them in the model.
    EXPECT_EQ(stored(1, QStringLiteral("trim(新記録印刷マーク) || '|' || 新記録電光マーク")),
              QStringLiteral("日本新    大会新|NR        "))
        << "the save judges the goal again, the slot without a time taking no part";
}

TEST_F(ReasonLists, WithClassesALaneOfAnotherClassIsJudgedByItsClassRecords)
{
    EventSpec spec;
    spec.classNo = 3;
    spec.classesInUse = true;
    open(spec, heatRowSql(spec, 1, 101, QStringLiteral("クラス番号"), QStringLiteral("5"))
                   + heatRowSql(spec, 2, 102, QStringLiteral("クラス番号"), QStringLiteral("3"))
                   + heatRowSql(spec, 3, 101, QStringLiteral("クラス番号"), QStringLiteral("0")) + recordSql(3, 1, " 1:00.00")
                   + recordSql(5, 1, " 1:10.00"));
    // One time for three lanes: 1:05.00 beats the class 5 record of 1:10.00 but not the class 3
    // record of 1:00.00. Lane 3 has class 0, for which no record is stored.
    for (int lane = 1; lane <= 3; ++lane)
        enterGoal(lane, QStringLiteral("1:05.00"));
    EXPECT_EQ(form_->reasonBox(1)->currentText(), QStringLiteral("ク01新*"));
    EXPECT_EQ(form_->reasonBox(2)->currentText(), QString()) << "the event's class 3 record stands";
    EXPECT_EQ(form_->reasonBox(3)->currentText(), QString()) << "no class: the general records alone";
}

} // namespace
