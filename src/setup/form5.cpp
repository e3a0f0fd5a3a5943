/*
 * Maintains the programme of numbered events with a list above and one row of edit fields below.
 * build() creates the widgets and fixes from the settings whether printed numbers and classes are
 * in use; load() then fills the choices and the list. The numbered list in rows_ keeps the mode
 * and the current number and calls back through RegisterRows to read lines, load an event or clear
 * the fields. showStored() carries a stored event into the fields and input() gathers them again
 * for the checks and the save.
 */
#include "setup/form5.h"

#include "common/byte_text.h"
#include "common/choice_lists.h"
#include "common/class_lists.h"
#include "common/conversion.h"
#include "common/db_procedure.h"
#include "common/form_helpers.h"
#include "common/list_helpers.h"
#include "common/quiet_refresh.h"
#include "common/settings_cache.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/twips.h"
#include "setup/class_store.h"
#include "setup/programme_store.h"
#include "setup/screen_parts.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace setup {

using namespace parts;

namespace {

// Used for the height of the list and for the page size given to rows_, so the two stay equal.
constexpr int kPage = 14;
constexpr int kRowTop = 4680; // the edit row, below the 14 lines of the list

QComboBox* dropDown(QWidget* parent, int left, int width)
{
    return parts::dropDown(parent, left, kRowTop, width);
}

QString padded(int number, int width) { return FNC_BytePadLeft(QString::number(number), width); }

} // namespace

Form5::Form5(QWidget* parent) : ui::Screen(parent)
{
    build();
    load();
    // Boxes as wide as their longest item (" 1500m"), headings over the columns of the lines.
    const std::vector<QWidget*> row{Text1, Text2, Combo1, Combo2, Combo3, Combo4, Text3, Combo5, Text4, Text5};
    std::vector<std::pair<QWidget*, QLabel*>> boxes;
    std::vector<std::pair<QLabel*, int>> headings;
    // The fields, both sets of captions and these columns share one index from 0 to 9; a new
    // column has to be added at the same place in each.
    const auto columns = programmeListColumns();
    for (size_t i = 0; i < row.size(); ++i) {
        boxes.emplace_back(row[i], rowCaptions_[i]);
        headings.emplace_back(listCaptions_[i], columns[i]);
    }
    // Done after load(), because the width of a box depends on items that the combos do not have
    // before it.
    fitRowToContents(boxes);
    placeHeadings(List1, headings);
    Text1->setFocus(); // the operator starts with an event number
}

void Form5::build()
{
    setWindowTitle(QStringLiteral("大会プログラム登録 （ KDW版 ）"));
    setFixedSizeTwips(12600, 6900);
    Label1 = meetNameLabel(this, 240, 120, 12120);
    const int left[] = {240, 840, 1500, 2400, 4200, 5100, 6600, 7200, 9600, 11200};
    const char* captions[] = {"No.", "印刷No", "性別", "種目", "距離", "予決", "組", "ｸﾗｽ", "開催年月日", "時刻"};
    // Each title is made twice, once over the list and once over the edit row. Indexes 1 and 7,
    // printed number and class, are used below to hide both copies.
    for (int i = 0; i < 10; ++i) {
        listCaptions_.push_back(caption(this, QString::fromUtf8(captions[i]), left[i], 600, 1000));
        rowCaptions_.push_back(caption(this, QString::fromUtf8(captions[i]), left[i], kRowTop - 300, 1000));
    }
    List1 = fixedList(this, 240, 900, 12120, kPage);
    Text1 = textBox(this, 3, left[0], kRowTop, 540);
    Text2 = textBox(this, 3, left[1], kRowTop, 540);
    Combo1 = dropDown(this, left[2], 800);
    Combo2 = dropDown(this, left[3], 1700);
    Combo3 = dropDown(this, left[4], 800);
    Combo4 = dropDown(this, left[5], 1400);
    Text3 = textBox(this, 2, left[6], kRowTop, 500);
    Combo5 = dropDown(this, left[7], 2300);
    Text4 = textBox(this, 10, left[8], kRowTop, 1500);
    Text5 = textBox(this, 5, left[9], kRowTop, 800);
    Command4 = button(this, QStringLiteral("印刷(F4)"), 240, 5250);
    Command6 = button(this, QStringLiteral("挿入(F6)"), 1640, 5250);
    Command7 = button(this, QStringLiteral("複写(F7)"), 3040, 5250);
    Command8 = button(this, QStringLiteral("削除(F8)"), 4440, 5250);
    Command11 = button(this, QStringLiteral("No空詰"), 5840, 5250);
    Command5 = button(this, QStringLiteral("登録(F5)"), 7240, 5250);
    Command9 = button(this, QStringLiteral("ｷｬﾝｾﾙ(F9)"), 9640, 5850);
    Command10 = button(this, QStringLiteral("終了(F10)"), 11040, 5850);
    Label2 = hintLine(this, 240, 6450, 8000);

    // RegisterRows is a private base, so the conversion is allowed only inside this class;
    // make_unique could not do it from a plain Form5 reference.
    listedit::RegisterRows& self = *this;
    rows_ = std::make_unique<listedit::NumberedList>(
        List1, Text1,
        listedit::ListShape{3, 999, kPage, dberr::dataLine(QStringLiteral("大会プログラムデータ")),
                            QStringLiteral("有効なNo.を入力してください。"), QStringLiteral("削除する対象が選択されていません。")},
        self);
    ui::connect(Command4, &QPushButton::clicked, this, &Form5::Command4_Click);
    ui::connect(Command5, &QPushButton::clicked, this, &Form5::Command5_Click);
    ui::connect(Command6, &QPushButton::clicked, this, &Form5::Command6_Click);
    ui::connect(Command7, &QPushButton::clicked, this, &Form5::Command7_Click);
    ui::connect(Command8, &QPushButton::clicked, this, &Form5::Command8_Click);
    ui::connect(Command9, &QPushButton::clicked, this, &Form5::Command9_Click);
    ui::connect(Command10, &QPushButton::clicked, this, &Form5::Command10_Click);
    setWayOut([this] { Command10_Click(); });
    ui::connect(Command11, &QPushButton::clicked, this, &Form5::Command11_Click);
    // activated comes only from the operator's choice, not from setCurrentIndex, so showing a
    // stored event does not overwrite its heat count.
    ui::connect(Combo4, &QComboBox::activated, this, [this](int round) {
        if (roundSetsOneHeat(round))
            Text3->setText(QStringLiteral("1"));
    });
    // One character that spoils the number empties the whole box: "12" stays, "1a" is cleared.
    // textEdited is not emitted by clear(), so the handler does not call itself.
    ui::connect(Text3, &QLineEdit::textEdited, this, [this](const QString& text) {
        bool number = false;
        text.trimmed().toInt(&number);
        if (!text.trimmed().isEmpty() && !number)
            Text3->clear();
    });
    for (QWidget* w : std::initializer_list<QWidget*>{Text1, Text2, Combo1, Combo2, Combo3, Combo4, Text3, Combo5, Text4, Text5})
        w->installEventFilter(this);

    Ｓｙｓｄ取得(0);
    // Both flags are set here once and hold for the life of the screen. The hidden fields, the
    // focus order, the list lines and input() all go by them.
    classesInUse_ = swgene::gSysd[1].toBool();
    printedInUse_ = swgene::gSysd[17].toInt() == 1;
    if (!classesInUse_) {
        Combo5->hide();
        listCaptions_[7]->hide();
        rowCaptions_[7]->hide();
    }
    if (!printedInUse_) {
        for (QWidget* w : std::initializer_list<QWidget*>{Text2, listCaptions_[1], rowCaptions_[1]}) {
            w->setEnabled(false);
            w->hide();
        }
    }
}

Form5::~Form5() = default;

void Form5::load()
{
    SUB_FormCenter(this);
    // The first day of the period becomes the date proposed for a new event; a blank one leaves
    // the proposal empty.
    const QString period = swgene::gSysd[24].toString();
    if (!period.trimmed().isEmpty())
        defaultDate_ = period;
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(QStringLiteral("大会プログラムデータ")));
    Combo1->addItems(sexTexts());
    SUB_StrokeComboSet(Combo2);
    SUB_DistanceComboSet(Combo3);
    SUB_RoundComboSet(Combo4);
    // The class combo has to be filled before rows_->fill(), because readLines() takes the class
    // names from its items.
    if (classesInUse_) {
        proc.run([&] {
            // The combo is given only number and name; the other members of the row stay empty.
            std::vector<::ClassRow> rows;
            for (const StoredClass& c : readClasses(*swgene::gDB))
                rows.push_back({c.number, c.name, {}, {}, {}, {}, {}, {}, {}, {}});
            fillClassCombo(Combo5, true, rows);
        });
    }
    rows_->setMode(Mode::Normal);
    rows_->fill();
    proposeFreeNumber();
    rows_->takeBoxNumber();
    bool heats = false;
    if (!proc.run([&] { heats = heatRowsExist(*swgene::gDB); }))
        return;
    if (heats) {
        ui::msgBox(QStringLiteral("競技データが設定されています。この為、挿入及び複写は行なえません。ご注意下さい。"),
                   ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, dberr::appTitle());
        // Insert and copy stay off for the life of the screen once heats exist. The F6 and F7
        // bindings ask for this state too.
        Command6->setEnabled(false);
        Command7->setEnabled(false);
    }
}

void Form5::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F1, [this] { rows_->page(false); });
    keys.bind(Qt::Key_PageUp, [this] { rows_->page(false); });
    keys.bind(Qt::Key_F2, [this] { rows_->page(true); });
    keys.bind(Qt::Key_PageDown, [this] { rows_->page(true); });
    keys.bind(Qt::Key_F4, [this] { Command4_Click(); });
    keys.bind(Qt::Key_F5, [this] { Command5_Click(); });
    // The key calls the handler directly and not through the button, so a disabled button would
    // not stop it without this test. F7 does the same.
    keys.bind(Qt::Key_F6, [this] {
        if (Command6->isEnabled())
            Command6_Click();
    });
    keys.bind(Qt::Key_F7, [this] {
        if (Command7->isEnabled())
            Command7_Click();
    });
    keys.bind(Qt::Key_F8, [this] { Command8_Click(); });
    keys.bind(Qt::Key_F9, [this] { Command9_Click(); });
    keys.bind(Qt::Key_F10, [this] { Command10_Click(); });
}

// Returns false where it has placed the focus itself. This steps over fields that build() has
// hidden: the printed number after Text1 and the class after Text3.
bool Form5::fieldEntered(QWidget* field)
{
    if (field == Text1 && !printedInUse_) {
        Combo1->setFocus();
        return false;
    }
    if (field == Text3 && !classesInUse_) {
        Text4->setFocus();
        return false;
    }
    // The last field of the row saves and goes back to the number for the next event.
    // Command5_Click returns no result, so the focus moves whatever came of the save.
    if (field == Text5) {
        Command5_Click();
        Text1->setFocus();
        return false;
    }
    return true;
}

// Entering a field selects its text and shows its hint; leaving the printed number or the heats
// brings the text into its padded form. The event is still passed on to the base class.
bool Form5::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::FocusIn) {
        if (w == Text1 || w == Text2 || w == Text3)
            SUB_TextSelectAll(w);
        else if (w == Text4 || w == Text5)
            SUB_TextRTrimSelect(w);
        const std::pair<QWidget*, const char*> hints[] = {
            {Text1, "１～９９９の値です"}, {Text2, "１～９９９の値です"}, {Combo1, "性別を選択してください"},
            {Combo2, "種目を選択してください"}, {Combo3, "距離を選択してください"}, {Combo4, "予決を選択してください"},
            {Text3, "数字２桁です"}, {Combo5, "クラスを選択してください"}, {Text4, "####/##/##の形式です"},
            {Text5, "##:##の形式です"}};
        for (const auto& [box, hint] : hints) {
            if (box == w)
                Label2->setText(QString::fromUtf8(hint));
        }
    } else if (event->type() == QEvent::FocusOut) {
        if (w == Text2) {
            // Without a positive value the printed number follows the event number: with 15 in
            // Text1 and 0 in Text2, Text2 becomes 15.
            const int printed = FNC_StrToInt(Text2->text());
            Text2->setText(printed > 0 ? padded(printed, 3) : Text1->text());
        } else if (w == Text3 && !Text3->text().trimmed().isEmpty())
            Text3->setText(FNC_BytePadLeft(Text3->text().trimmed(), 2));
    }
    return ui::Screen::eventFilter(watched, event);
}

void Form5::changeEvent(QEvent* event)
{
    ui::Screen::changeEvent(event);
    // Read again when the screen comes to the front, so a meet name changed in the meantime is
    // shown.
    if (cameToFront(*event))
        common::refreshMeetName(*Label1);
}

// The two flags are those fixed in build(), while period and pool are read from gSysd at each
// call.
ProgrammeSettings Form5::settings()
{
    ProgrammeSettings s;
    s.classesInUse = classesInUse_;
    s.printedInUse = printedInUse_;
    s.periodFirst = swgene::gSysd[24].toString();
    s.periodLast = swgene::gSysd[25].toString();
    s.pool = swgene::gSysd[9].toInt();
    return s;
}

// Hands over the fields unchecked: numbers as typed, choices as combo indexes counted from 0, with
// -1 for nothing chosen.
ProgrammeInput Form5::input() const
{
    ProgrammeInput in;
    in.number = Text1->text();
    in.printed = printedInUse_ ? Text2->text() : QString();
    in.sex = Combo1->currentIndex();
    in.stroke = Combo2->currentIndex();
    in.distance = Combo3->currentIndex();
    in.round = Combo4->currentIndex();
    in.heats = Text3->text();
    // -1 stands both for classes not in use and for no class chosen; otherwise it is the class
    // number kept with the item, not its position.
    in.classNo = classesInUse_ && Combo5->currentIndex() >= 0 ? FNC_ListItemData(Combo5) : -1;
    in.date = Text4->text();
    in.time = Text5->text();
    return in;
}

std::vector<QString> Form5::readLines()
{
    // A class number that is not among the items gives an empty name, and the event is still
    // listed.
    const auto className = [this](int number) {
        const int index = FNC_ListDataIndex(Combo5, number);
        return index < 0 ? QString() : Combo5->itemText(index);
    };
    std::vector<QString> lines;
    for (const StoredEvent& event : readProgramme(*swgene::gDB))
        lines.push_back(programmeListLine(event, printedInUse_, classesInUse_, className));
    return lines;
}

void Form5::proposeFreeNumber()
{
    // With every number taken the box keeps its text; the fields are cleared all the same.
    if (!rows_->proposeFreeNumber())
        clearInput();
}

void Form5::clearInput()
{
    // Copies the number box, so that box must already hold the new number when this runs.
    Text2->setText(printedInUse_ ? Text1->text() : QString());
    for (QComboBox* box : {Combo1, Combo2, Combo3, Combo4, Combo5})
        box->setCurrentIndex(-1);
    Text3->setText(QStringLiteral(" 1"));
    // A date already in the box is kept, so events entered one after another carry on the same
    // day; the time is always cleared.
    if (Text4->text().trimmed().isEmpty())
        Text4->setText(defaultDate_);
    Text5->clear();
}

// Returns false when no event has this number, and the fields then keep what they showed.
bool Form5::loadRow(int number)
{
    const std::optional<StoredEvent> stored = readEvent(*swgene::gDB, number);
    if (stored)
        showStored(*stored);
    return stored.has_value();
}

void Form5::showStored(const StoredEvent& event)
{
    const auto text = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
    Text1->setText(padded(event.number.toInt(), 3));
    const int printed = event.printed.toInt();
    Text2->setText(printedInUse_ && printed > 0 ? padded(printed, 3) : QString());
    // Stored sexes count from 1 and combo indexes from 0: a stored 2 selects index 1, and null
    // selects nothing.
    Combo1->setCurrentIndex(event.sex.isNull() ? -1 : event.sex.toInt() - 1);
    // Picks the first item with the stored text. Stroke and round are compared without outer
    // spaces, distance exactly as stored. A text that matches no item selects the first one,
    // unlike sex, where null leaves the box without a choice.
    const auto choose = [](QComboBox* box, const QString& stored, bool trimmed) {
        int found = -1;
        for (int i = 0; i < box->count() && found < 0; ++i) {
            if (trimmed ? box->itemText(i).trimmed() == stored.trimmed() : box->itemText(i) == stored)
                found = i;
        }
        box->setCurrentIndex(found < 0 ? 0 : found);
    };
    choose(Combo2, text(event.stroke), true);
    choose(Combo3, text(event.distance), false);
    choose(Combo4, text(event.round), true);
    Text3->setText(FNC_BytePadLeft(QString::number(event.heats.toInt()), 2));
    const int classNo = event.classNo.toInt();
    // Class 0 or null means the event has no class, so the box is left without a choice.
    Combo5->setCurrentIndex(classesInUse_ && classNo != 0 ? FNC_ListDataIndex(Combo5, classNo) : -1);
    Text4->setText(text(event.date));
    Text5->setText(text(event.time));
}

void Form5::List1_Click() { rows_->click(); }

// Runs through lineShown() and starts at the first visible field after the number, passing over
// Text2 when it is hidden.
void Form5::focusAfterShow()
{
    if (printedInUse_)
        Text2->setFocus();
    else
        Combo1->setFocus();
}

} // namespace setup
