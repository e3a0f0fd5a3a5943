// The relay team register's page of eight rows and its input line: drawing the page of
// the scroll position, showing the current team, and the change check.

#include "teams/form57.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/db_procedure.h"
#include "common/list_helpers.h"
#include "common/swgene.h"
#include "common/time_text.h"
#include "platform/sjis/text_input.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"
#include "shell/click_label.h"
#include "teams/editor_procedure.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QScrollBar>

namespace teams {

namespace {

QString textOf(const QVariant& value) { return FNC_FieldConv(value, kFieldValueOrEmpty, 0).toString(); }
// A stored name or reading as its box shows it: without the padding of the imports.
QString shownText(const QVariant& value) { return sjis::withoutPadding(textOf(value)); }
int intOf(const QVariant& value) { return FNC_FieldConv(value, kFieldInteger, 0).toInt(); }

// Gives the first match, or -1 when there is none, which showFields() turns into the first item.
// With trimmed set, blanks around both texts are ignored.
int indexOfText(const QComboBox* box, const QString& text, bool trimmed)
{
    for (int i = 0; i < box->count(); ++i) {
        if (trimmed ? box->itemText(i).trimmed() == text.trimmed() : box->itemText(i) == text)
            return i;
    }
    return -1;
}

} // namespace

// Reads the number back from the row's own text, so teamRowText() must keep it in the first four
// characters: a row starting with "1234" gives 1234.
int Form57::rowNumber(int row) const
{
    return FNC_StrToInt(Label3[row]->text().left(4));
}

int Form57::highlightedRow() const
{
    return highlightRow_;
}

// Colours come from a fresh palette, not from the label, so switching off restores the standard
// look. Switching a row on does not switch the former one off; callers do that first. With row 3
// highlighted, switching row 5 off leaves highlightRow_ at 3, and switching row 3 off sets it to
// 0.
void Form57::highlight(int row, bool on)
{
    QPalette palette = Label3[row]->palette();
    const QPalette system;
    palette.setColor(QPalette::Window, on ? system.color(QPalette::Highlight) : system.color(QPalette::Base));
    palette.setColor(QPalette::WindowText, on ? system.color(QPalette::HighlightedText) : system.color(QPalette::Text));
    Label3[row]->setPalette(palette);
    if (on)
        highlightRow_ = row;
    else if (highlightRow_ == row)
        highlightRow_ = 0;
}

void Form57::colorReset()
{
    for (int row = 1; row <= kTeamRows; ++row)
        highlight(row, false);
}

// Sets the scroll range from teamCount_ and draws the page at the bar's position. listRedraw_ is
// off while the range and value change, so a call caused by those changes returns at once instead
// of drawing again.
void Form57::scrollChange()
{
    if (!listRedraw_ || !teamsAtHand())
        return;
    ui::setHourglass(true);
    listRedraw_ = false;
    int max = std::max(1, teamScrollMax(teamCount_));
    VScroll1->setRange(1, max);
    // While a placement is pending, the last page gets one further position. If the last is 5, the
    // range becomes 1 to 6 and the bar stands at 6. A repeated call first sets the range back to
    // 5, which pulls the bar to 5, and then extends it again, so the range does not grow with each
    // call.
    if (VScroll1->value() == max && insMode_ > 0 && teamCount_ > kTeamRows) {
        ++max;
        VScroll1->setRange(1, max);
        VScroll1->setValue(max);
    }
    VScroll1->setVisible(max > 1);
    listRedraw_ = true;
    DbProcedure proc(windowTitle());
    // The result is noted because registerTeam() hands rowsRead_ to its overwrite guard.
    rowsRead_.note(proc.run([&] {
        table_->refresh();
        if (teamCount_ > 0) {
            drawPage(VScroll1->value());
        } else {
            for (int row = 1; row <= kTeamRows; ++row)
                Label3[row]->clear();
            colorReset();
            inputClear();
        }
    }));
    ui::resetPointer();
}

// Reads from the table, so it is called inside the run of scrollChange(). A short page leaves its
// remaining rows with empty text, which is how other methods recognise a row without a team.
void Form57::drawPage(int top)
{
    const std::vector<StoredTeam> teams = table_->page(top, kTeamRows);
    for (int row = 1; row <= kTeamRows; ++row) {
        highlight(row, false);
        if (row > static_cast<int>(teams.size())) {
            Label3[row]->clear();
            continue;
        }
        const StoredTeam& team = teams[static_cast<size_t>(row - 1)];
        TeamRowSource source{team.number, team.affiliation, team.name, team.reading, team.school,
                             team.stroke, team.distance,    team.sex,  team.entryTime, std::nullopt, std::nullopt};
        const int body = bodyIndexFor(intOf(team.body));
        if (body >= 0)
            source.bodyText = Combo1->itemText(body);
        if (classOn_) {
            const int classIndex = FNC_ListDataIndex(Combo3, intOf(team.classNo));
            if (classIndex >= 0)
                source.className = Combo3->itemText(classIndex);
        }
        Label3[row]->setText(teamRowText(source));
    }
    // During a placement the rows are destinations, so the current team is not highlighted.
    if (insMode_ > 0)
        return;
    for (int row = 1; row <= kTeamRows; ++row) {
        if (!Label3[row]->text().isEmpty() && rowNumber(row) == vCurNo_) {
            highlight(row, true);
            break;
        }
    }
}

// In mode 2 the stored value is looked up as item data; otherwise it is the list index itself.
// With three items, a stored 2 gives index 2 and a stored 3 gives -1.
int Form57::bodyIndexFor(int stored) const
{
    if (dantaiMode_ == 2)
        return FNC_ListDataIndex(Combo1, stored);
    return stored >= 0 && stored < Combo1->count() ? stored : -1;
}

// The way back from bodyIndexFor(). changeCheck() compares its result with the stored value, so
// the two must change together. In mode 2 the first item, or no choice, counts as 0.
int Form57::bodyValue() const
{
    if (dantaiMode_ == 2)
        return Combo1->currentIndex() <= 0 ? 0 : FNC_ListItemData(Combo1);
    return std::max(0, Combo1->currentIndex());
}

int Form57::classValue() const
{
    return Combo3->count() > 0 ? FNC_ListItemData(Combo3) : 0;
}

// Leaves Text2 and vCurNo_ alone, so the number stays while its fields are emptied. For a number
// without a team, changeCheck() takes this state as unchanged. Combo3 may have no items and is set
// just when it has some.
void Form57::inputClear()
{
    for (QLineEdit* box : {Text3, ImText1, Text5, Text6})
        box->clear();
    for (QComboBox* box : {Combo1, Combo2, Combo4, Combo5, Combo6})
        box->setCurrentIndex(0);
    if (Combo3->count() > 0)
        Combo3->setCurrentIndex(0);
}

void Form57::showFields(const StoredTeam& team)
{
    Text2->setText(FNC_FieldConv(team.number, kFieldRightAligned, 4).toString());
    // An affiliation below 1 stands for none and is shown as four blanks.
    Text3->setText(intOf(team.affiliation) < 1 ? QString(4, QLatin1Char(' '))
                                               : FNC_FieldConv(team.affiliation, kFieldRightAligned, 4).toString());
    ImText1->setText(shownText(team.name));
    Text5->setText(shownText(team.reading));
    const QString time = shownEntryTime(team.entryTime).left(8);
    Text6->setText(time.trimmed().isEmpty() ? QString() : time);
    // An index outside the list, such as -1 from a failed lookup, falls back to the first item.
    const auto choose = [](QComboBox* box, int index) { box->setCurrentIndex(index < 0 || index >= box->count() ? 0 : index); };
    choose(Combo1, bodyIndexFor(intOf(team.body)));
    choose(Combo2, indexOfText(Combo2, FNC_FieldConv(team.school, kFieldValueOrEmpty, 0).toString(), false));
    if (Combo3->count() > 0)
        choose(Combo3, FNC_ListDataIndex(Combo3, intOf(team.classNo)));
    choose(Combo4, indexOfText(Combo4, textOf(team.stroke), true));
    choose(Combo5, indexOfText(Combo5, textOf(team.distance), false));
    const int sex = intOf(team.sex);
    choose(Combo6, sex <= 2 ? sex : 0);
}

// Shows the team vCurNo_ names and brings its row into view. Setting changeCheck_ is what lets
// changeCheck() compare from now on; before that it reports no change. A number without a team
// empties the fields and leaves the page where it is.
void Form57::teamShow()
{
    if (!teamsAtHand())
        return;
    changeCheck_ = true;
    colorReset();
    std::optional<StoredTeam> team;
    DbProcedure proc(windowTitle());
    const bool read = proc.run([&] { team = table_->find(vCurNo_); });
    rowsRead_.note(read);
    // A team that cannot be read is reported and leaves the fields as they were.
    if (!read)
        return;
    if (!team) {
        inputClear();
        return;
    }
    showFields(*team);
    // If the team is already on the page, highlighting its row is enough and the page does not
    // move.
    for (int row = 1; row <= kTeamRows; ++row) {
        if (!Label3[row]->text().isEmpty() && rowNumber(row) == vCurNo_) {
            highlight(row, true);
            return;
        }
    }
    // Otherwise the bar goes to the position that holds the team. When it already stands there,
    // setValue() would send no signal, so the page is drawn directly.
    const int top = teamTopFor(table_->ordinal(vCurNo_), teamCount_, VScroll1->maximum());
    if (top == VScroll1->value())
        scrollChange();
    else
        VScroll1->setValue(top);
}

// Collects the fields as they stand, without the team number: registerTeam() supplies vCurNo_ and
// teamInsert() the placement. Body and class go in as stored values, while stroke and distance
// carry both index and text.
TeamInput Form57::input() const
{
    TeamInput in;
    in.affiliationBox = Text3->text();
    in.name = ImText1->text();
    in.reading = Text5->text();
    in.body = bodyValue();
    in.school = Combo2->currentText();
    in.classNo = classValue();
    in.strokeIndex = Combo4->currentIndex();
    in.stroke = Combo4->currentText();
    in.distanceIndex = Combo5->currentIndex();
    in.distance = Combo5->currentText();
    in.sexIndex = Combo6->currentIndex();
    in.time = Text6->text();
    return in;
}

// Returns 0 when there is nothing to ask, 6 for yes and 7 for no. Callers act on 6 by registering
// and treat the other two alike. It saves nothing itself.
int Form57::changeCheck()
{
    if (!changeCheck_ || !teamsAtHand())
        return 0;
    // An empty time becomes eight blanks, and one more is added, so nine blanks stand for no time.
    // The stored time is brought to the same form and cut to nine bytes before the two are
    // compared.
    const QString time = (Text6->text().trimmed().isEmpty() ? QString(8, QLatin1Char(' ')) : FNC_TimeTextConv(2, Text6->text()))
                         + QLatin1Char(' ');
    std::optional<StoredTeam> team;
    // A team that cannot be read is reported and counts as none: typing in the fields is then a change.
    DbProcedure proc(windowTitle());
    rowsRead_.note(proc.run([&] { team = table_->find(vCurNo_); }));
    bool unchanged = false;
    if (!team) {
        unchanged = ImText1->text().isEmpty() && Text6->text().isEmpty() && Text5->text().isEmpty()
                    && Combo1->currentIndex() == 0 && Combo2->currentIndex() == 0 && Combo4->currentIndex() == 0
                    && Combo5->currentIndex() == 0 && Combo6->currentIndex() == 0
                    && (Combo3->count() == 0 || Combo3->currentIndex() == 0);
    } else {
        const QString stored = FNC_TimeTextConv(2, FNC_TimeTextConv(7, textOf(team->entryTime)));
        unchanged = intOf(team->affiliation) == FNC_StrToInt(Text3->text().trimmed())
                    && shownText(team->name) == sjis::withoutPadding(ImText1->text())
                    && shownText(team->reading) == sjis::withoutPadding(Text5->text())
                    && intOf(team->body) == bodyValue()
                    && FNC_FieldConv(team->school, kFieldFixedText, 4).toString().trimmed() == Combo2->currentText()
                    && intOf(team->classNo) == classValue()
                    && textOf(team->stroke).trimmed() == Combo4->currentText().trimmed()
                    && textOf(team->distance).trimmed() == Combo5->currentText().trimmed()
                    && intOf(team->sex) == Combo6->currentIndex() && FNC_ByteLeft(stored, 9) == time;
    }
    if (unchanged)
        return 0;
    const auto answer = ui::msgBox(QStringLiteral("選択されているチームが修正されています。今登録しますか？"),
                                   ui::MsgButtons::YesNo, ui::MsgIcon::Question, QString());
    return answer == ui::MsgAnswer::Yes ? 6 : 7;
}

// A click names the destination while a placement is pending; otherwise it selects a team, after
// the change question. An empty row selects nothing.
void Form57::Label3_Click(int row)
{
    if (!teamsAtHand())
        return;
    if (insMode_ > 0) {
        int place = 1;
        // Row 1 has no row above it on the page, so the number before it comes from the table.
        // With teams 3, 5 and 8 and row 1 showing 8, the place is 5 + 1 = 6; with row 1 showing 3
        // it is 1. lower_bound needs the numbers in ascending order.
        if (row == 1) {
            const std::vector<int> numbers = table_->numbers();
            const auto below = std::lower_bound(numbers.begin(), numbers.end(), rowNumber(1));
            place = below == numbers.begin() ? 1 : *std::prev(below) + 1;
        } else {
            // The place follows the team in the row above: if row 4 shows 12, a click on row 5
            // gives 13, whether or not row 5 is empty.
            place = rowNumber(row - 1) + 1;
        }
        teamInsert(place);
    } else {
        if (changeCheck() == 6)
            registerTeam();
        if (!Label3[row]->text().isEmpty()) {
            vCurNo_ = rowNumber(row);
            teamShow();
        }
    }
    // The number box decides the current team in the end, so a path that changes vCurNo_ has to
    // write Text2 before it returns here.
    vCurNo_ = FNC_StrToInt(Text2->text());
    Label2->setText(QStringLiteral("チームを登録してください"));
    Text3->setFocus();
}

} // namespace teams
