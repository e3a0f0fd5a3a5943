/*
 * Shows the pool-condition readings in a list and lets the operator add, change and delete them by
 * date and time. The constructor builds the widgets and calls load, which reads the meet period
 * and fills the list; picking a line reads that reading again from the database into the boxes.
 * Registering checks the boxes against the period and saves them, and deleting goes by the date
 * and time in the boxes. Both then refill the list. rowsRead_ ties the parts together: each list
 * read notes its outcome there, and a save takes it along.
 */
#include "setup/form9.h"

#include "common/choice_lists.h"
#include "common/db_procedure.h"
#include "common/form_helpers.h"
#include "common/quiet_refresh.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/ui/desktop.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/list_control.h"
#include "platform/ui/twips.h"
#include "setup/pool_store.h"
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

// Used both for building the list and as the step of the page keys, so the two stay in agreement.
constexpr int kPage = 14;
const QString kRegisterHint = QStringLiteral("プールコンディションを登録してください");

void tell(const QString& text, ui::MsgIcon icon)
{
    ui::msgBox(text, ui::MsgButtons::Ok, icon, dberr::appTitle());
}

} // namespace

Form9::Form9(QWidget* parent) : ui::Screen(parent)
{
    setWindowTitle(QStringLiteral("プールコンディション （ KDW版 ）"));
    setFixedSizeTwips(8400, 6600);
    Label1 = meetNameLabel(this, 240, 120, 7920);
    const int columns[] = {240, 1800, 2700, 4200, 5100, 6000};
    const char* captions[] = {"日付", "時刻", "天気", "室温", "水温", "湿度(%)"};
    std::vector<std::pair<QLabel*, int>> headings;
    for (int i = 0; i < 6; ++i) {
        // Each caption is made twice: once to be placed over the list columns and once, at 4320,
        // over the input boxes. Only the first kind is kept in headings, with the column it
        // belongs to.
        headings.emplace_back(caption(this, QString::fromUtf8(captions[i]), columns[i], 600), poolListColumns()[i]);
        caption(this, QString::fromUtf8(captions[i]), columns[i], 4320);
    }
    List1 = fixedList(this, 240, 900, 7920, kPage);
    placeHeadings(List1, headings); // over the columns of the lines
    Text1 = textBox(this, 10, 240, 4620, 1500);
    Text2 = textBox(this, 5, 1800, 4620, 800);
    Combo1 = new QComboBox(this);
    ui::setGeometryTwips(*Combo1, 2700, 4620, 1400, 330);
    Text3 = textBox(this, 4, 4200, 4620, 600);
    caption(this, QStringLiteral("℃"), 4820, 4650, 250);
    Text4 = textBox(this, 4, 5100, 4620, 600);
    caption(this, QStringLiteral("℃"), 5720, 4650, 250);
    Text5 = textBox(this, 5, 6000, 4620, 700);
    caption(this, QStringLiteral("％"), 6720, 4650, 250);
    Label2 = hintLine(this, 240, 5100, 7920);
    Command5 = button(this, QStringLiteral("登録(F5)"), 2800, 5700);
    Command8 = button(this, QStringLiteral("削除(F8)"), 4150, 5700);
    Command9 = button(this, QStringLiteral("ｷｬﾝｾﾙ(F9)"), 5500, 5700);
    Command10 = button(this, QStringLiteral("終了(F10)"), 6860, 5700);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Combo1);
    setTabOrder(Combo1, Text3);
    setTabOrder(Text3, Text4);
    setTabOrder(Text4, Text5);
    setTabOrder(Text5, List1);
    ui::connect(Command5, &QPushButton::clicked, this, &Form9::Command5_Click);
    ui::connect(Command8, &QPushButton::clicked, this, &Form9::Command8_Click);
    ui::connect(Command9, &QPushButton::clicked, this, &Form9::Command9_Click);
    ui::connect(Command10, &QPushButton::clicked, this, &Form9::Command10_Click);
    // Leaving by the screen's own way out runs the same command as the button, so the question
    // about unregistered input is asked there too.
    setWayOut([this] { Command10_Click(); });
    // This signal also comes when the arrow keys move the current line, not only on a click.
    ui::connect(List1, &QListWidget::currentRowChanged, this, &Form9::pickLine);
    for (QWidget* w : std::initializer_list<QWidget*>{Text1, Text2, Combo1, Text3, Text4, Text5})
        w->installEventFilter(this);
    // Comes last because it fills the label, list and boxes created above.
    load();
}

// Prepares the opened screen: the period for the later checks, the weather choices, the list, and
// the first day of the period as the proposed date.
void Form9::load()
{
    SUB_FormCenter(this);
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(QStringLiteral("大会設定データ")));
    // If this read fails, both days stay empty, and the date box below then starts empty as well.
    proc.run([&] { std::tie(periodFirst_, periodLast_) = readPeriod(*swgene::gDB); });
    // The choices must be in place before clearInput selects index 0, since an empty combo box has
    // no such entry.
    SUB_WeatherComboSet(Combo1);
    refillList(true);
    clearInput();
    Text1->setText(periodFirst_.trimmed().isEmpty() ? QString() : periodFirst_);
}

void Form9::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F1, [this] { page(false); });
    keys.bind(Qt::Key_PageUp, [this] { page(false); });
    keys.bind(Qt::Key_F2, [this] { page(true); });
    keys.bind(Qt::Key_PageDown, [this] { page(true); });
    keys.bind(Qt::Key_F5, [this] { Command5_Click(); });
    keys.bind(Qt::Key_F8, [this] { Command8_Click(); });
    keys.bind(Qt::Key_F9, [this] { Command9_Click(); });
    keys.bind(Qt::Key_F10, [this] { Command10_Click(); });
}

void Form9::page(bool down)
{
    pageList(List1, kPage, down);
}

// Completes what was typed in the time and number boxes when a field is finished. The humidity box
// is the last one, so finishing it registers the reading at once.
bool Form9::fieldEntered(QWidget* field)
{
    if (field == Text2)
        Text2->setText(completedTime(Text2->text()));
    if (field == Text3 || field == Text4 || field == Text5) {
        auto* box = static_cast<QLineEdit*>(field);
        box->setText(completedNumber(box->text()));
    }
    // The text has already been completed above, so the registration reads the finished number.
    // The focus goes back to the date by hand, and the answer is false for this field alone.
    if (field == Text5) {
        Command5_Click();
        Text1->setFocus();
        return false;
    }
    return true;
}

// Selects the text and shows the format hint when an input field gets the focus. The event is only
// observed and goes on to the base class in every case.
bool Form9::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // The cast relies on the filter being installed on widgets only, as the constructor does.
        auto* w = static_cast<QWidget*>(watched);
        if (w == Text1 || w == Text2)
            SUB_TextRTrimSelect(w);
        else if (w != Combo1)
            SUB_TextSelectAll(w);
        const QString hints[] = {QStringLiteral("####/##/##の形式です"), QStringLiteral("##:##の形式です"),
                                 QStringLiteral("天気を選択してください"), QStringLiteral("##.#の形式です"),
                                 QStringLiteral("##.#の形式です"), QStringLiteral("###.#の形式です")};
        // Runs parallel to hints: the entry at an index names the field whose hint has the same
        // index. Text3, for example, is at index 3 and gets "##.#". A new field needs an entry in
        // both arrays and in the loop's count.
        const QWidget* order[] = {Text1, Text2, Combo1, Text3, Text4, Text5};
        for (int i = 0; i < 6; ++i) {
            if (order[i] == w)
                Label2->setText(hints[i]);
        }
    }
    return ui::Screen::eventFilter(watched, event);
}

// The meet name is read again when the screen comes to the front, because it can have been changed
// elsewhere in the meantime.
void Form9::changeEvent(QEvent* event)
{
    ui::Screen::changeEvent(event);
    if (cameToFront(*event)) {
        common::refreshMeetName(*Label1);
        Text1->setFocus();
    }
}

// Replaces the lines by the readings now in the database and notes whether the read succeeded.
// Only the opening reports an error; later refills merely record it.
void Form9::refillList(bool opening)
{
    auto list = *ui::ListControl::of(List1);
    // Taken before the list is cleared and set again at the end, so a refill does not scroll the
    // operator away.
    const int top = list.topIndex();
    // Clearing the list changes its current row. The blocker keeps that from reaching pickLine
    // while the lines are being exchanged.
    const QSignalBlocker quiet(List1);
    list.clear();
    const auto fill = [&] {
        for (const StoredReading& row : readReadings(*swgene::gDB))
            list.addItem(poolListLine(row));
    };
    if (opening) {
        DbProcedure proc(windowTitle());
        proc.setDataLine(dberr::dataLine(QStringLiteral("プールコンディションデータ")));
        rowsRead_.note(proc.run(fill));
    } else {
        try {
            fill();
            rowsRead_.note(true);
        } catch (const dao::DaoError&) {
            // the lines read so far stay; errors of a refill are not reported, and a save over
            // a reading the list could not show asks first
            rowsRead_.note(false);
        }
    }
    list.setTopIndex(top);
}

// Leaves the date alone, so further readings of the same day need only the time and values. The
// state it produces is the one Command10_Click takes as nothing pending; a new input field has to
// be added in both places.
void Form9::clearInput()
{
    for (QLineEdit* box : {Text2, Text3, Text4, Text5})
        box->clear();
    Combo1->setCurrentIndex(0);
}

// Loads the reading of the picked line into the boxes. A row of -1 means that no line is current.
void Form9::pickLine(int row)
{
    if (row < 0)
        return;
    // The key is cut out of the displayed text, so the layout made by poolListLine must stay in
    // step with lineDate and lineTime.
    const QString line = List1->item(row)->text();
    std::optional<StoredReading> found;
    try {
        found = readReading(*swgene::gDB, lineDate(line), lineTime(line));
    } catch (const dao::DaoError&) {
        rowsRead_.note(false); // not reported; the boxes keep what they showed
        return;
    }
    if (!found)
        return;
    const auto text = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
    // Numbers are shown with one decimal, so 25 becomes "25.0"; a null value gives an empty box
    // rather than 0.
    const auto number = [](const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 1); };
    Text1->setText(text(found->date));
    Text2->setText(text(found->time));
    const int weather = Combo1->findText(text(found->weather));
    if (weather >= 0)
        Combo1->setCurrentIndex(weather);
    Text3->setText(number(found->air));
    Text4->setText(number(found->water));
    Text5->setText(number(found->humidity));
    Label2->setText(kRegisterHint);
}

PoolInput Form9::input() const
{
    return {Text1->text(), Text2->text(), Combo1->currentIndex(), Text3->text(), Text4->text(), Text5->text()};
}

// Checks and saves the boxes as one reading. The button is disabled meanwhile, so each way out has
// to enable it again.
void Form9::Command5_Click()
{
    Command5->setEnabled(false);
    const PoolInput in = input();
    const QString refusal = checkPoolInput(in, periodFirst_, periodLast_);
    if (!refusal.isEmpty()) {
        tell(refusal, ui::MsgIcon::Exclamation);
        Command5->setEnabled(true);
        return;
    }
    DbProcedure proc(windowTitle(), DbProcedure::Kind::Editor);
    proc.setWording(dberr::Wording::B);
    // Carries the outcome of the latest read into saveReading, which gets it together with the
    // row.
    common::UnreadOverwrite guard(rowsRead_);
    const bool saved = proc.run([&] { proc.step([&] { saveReading(*swgene::gWs, *swgene::gDB, poolRowFor(in), guard); }); });
    // The list is refilled after a failed save too, but the boxes are cleared only after a
    // successful one, so the typed values remain for another try.
    refillList();
    if (saved)
        clearInput();
    Command5->setEnabled(true);
}

// Deletes the reading whose date and time stand in the boxes, not the line highlighted in the
// list. It is looked up first, so that a key without a reading gets a message instead of a
// question.
void Form9::Command8_Click()
{
    const QString date = Text1->text();
    const QString time = Text2->text();
    std::optional<StoredReading> found;
    DbProcedure proc(windowTitle(), DbProcedure::Kind::Editor);
    proc.setWording(dberr::Wording::B);
    proc.setSkipDeleted(true);
    if (!proc.run([&] { found = readReading(*swgene::gDB, date, time); })) {
        refillList();
        return;
    }
    if (!found) {
        tell(QStringLiteral("削除できませんでした。\r対象が指定されていません。"), ui::MsgIcon::Exclamation);
        return;
    }
    // The question comes before anything is opened for writing.
    const QString question = QStringLiteral("日付 ") + date + QStringLiteral(" 時刻 ") + time
                             + QStringLiteral(" を削除してよろしいですか？");
    if (ui::msgBox(question, ui::MsgButtons::OkCancel, ui::MsgIcon::Exclamation, dberr::appTitle(), 2)
        != ui::MsgAnswer::Ok)
        return;
    // A second run of the same procedure: the first only read, and this one holds the transaction,
    // which is thus not open while the question waits for an answer.
    const bool deleted = proc.run([&] {
        proc.beginTrans();
        proc.step([&] { deleteReading(*swgene::gDB, date, time); });
        proc.commitTrans();
    });
    if (deleted)
        tell(QStringLiteral("削除されました。"), ui::MsgIcon::Information);
    refillList();
    if (deleted)
        clearInput();
}

void Form9::Command9_Click()
{
    refillList();
    clearInput();
    Label2->setText(kRegisterHint);
}

// The date does not count as pending, because load and clearInput leave one in its box. Values
// that pickLine has put into the boxes do count, so the question can also follow a mere look at a
// reading.
void Form9::Command10_Click()
{
    const bool pending = !Text2->text().isEmpty() || !Text3->text().isEmpty() || !Text4->text().isEmpty()
                         || !Text5->text().isEmpty() || Combo1->currentIndex() != 0;
    if (pending
        && ui::msgBox(QStringLiteral("まだ未登録のプールコンディションが残っています。このまま終了しますか？"),
                      ui::MsgButtons::OkCancel, ui::MsgIcon::Exclamation, dberr::appTitle(), 2)
               != ui::MsgAnswer::Ok)
        return;
    unload();
}

} // namespace setup
