/*
 * Edits the six meet texts kept in one settings row: two names, venue, two days and remarks.
 * load() opens the table into rs_ and fills the boxes; the same open recordset later serves the
 * save and the comparison on leaving, and loadedOk_ tells both whether the opening worked. The
 * order of kMeetNameFields ties load(), boxTexts() and the save together, with the remarks sixth.
 * Leaving closes rs_ and goes on to Form3 unless gForm4MenuFlg is set.
 */
#include "setup/form4.h"

#include "common/db_procedure.h"
#include "common/form_helpers.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/ui/desktop.h"
#include "platform/ui/focus_selection.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/plain_text_keeper.h"
#include "platform/ui/twips.h"
#include "setup/meet_names.h"
#include "setup/screen_parts.h"
#include "shell/screen_table.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace setup {

namespace {

using namespace parts;

const QString kNameHint = QStringLiteral("全角２５文字です");
const QString kDateHint = QStringLiteral("####/##/## の形式です");
// Counted in QString units with a line break as two, unlike the names, which are limited in
// Shift-JIS bytes.
constexpr int kRemarksLimit = 200;

} // namespace

Form4::Form4(QWidget* parent) : ui::Screen(parent)
{
    setWindowTitle(QStringLiteral("大会名登録 （ KDW版 ）"));
    setFixedSizeTwips(9000, 5400);
    caption(this, QStringLiteral("大会名１"), 240, 300);
    // 50 bytes hold 25 full-width characters at two bytes each, the figure kNameHint gives the
    // operator.
    Text1 = textBox(this, sjis::TextLimit::bytes(50), 1200, 270, 7400);
    caption(this, QStringLiteral("２"), 240, 750);
    Text6 = textBox(this, sjis::TextLimit::bytes(50), 1200, 720, 7400);
    caption(this, QStringLiteral("会場"), 240, 1200);
    Text3 = textBox(this, sjis::TextLimit::bytes(50), 1200, 1170, 7400);
    caption(this, QStringLiteral("期間"), 240, 1650);
    Text4 = textBox(this, 10, 1200, 1620, 1600);
    caption(this, QStringLiteral("～"), 2900, 1650, 300);
    Text5 = textBox(this, 10, 3300, 1620, 1600);
    Text4->setAlignment(Qt::AlignCenter);
    Text5->setAlignment(Qt::AlignCenter);
    for (QLineEdit* name : {Text1, Text6, Text3})
        name->setAttribute(Qt::WA_InputMethodEnabled, true);
    caption(this, QStringLiteral("備考欄"), 240, 2100);
    Text10 = new QPlainTextEdit(this);
    Text10->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text10->setTabChangesFocus(true);
    ui::setGeometryTwips(*Text10, 1200, 2070, 7400, 1500);
    Label2 = hintLine(this, 240, 3750, 8360);
    Command5 = button(this, QStringLiteral("登録(F5)"), 5400, 4350, 1500);
    Command10 = button(this, QStringLiteral("終了(F10)"), 7100, 4350, 1500);
    ui::connect(Command5, &QPushButton::clicked, this, &Form4::Command5_Click);
    ui::connect(Command10, &QPushButton::clicked, this, &Form4::Command10_Click);
    setWayOut([this] { Command10_Click(); });
    for (QWidget* w : std::initializer_list<QWidget*>{Text1, Text6, Text3, Text4, Text5, Text10})
        w->installEventFilter(this);
    load();
    // What the operator types stops at the box's limit; a stored longer text is shown whole.
    new ui::PlainTextKeeper(Text10, {}, false);
    // Connected after load(), whose setPlainText would otherwise emit textChanged and cut a long
    // stored text before the operator touched it.
    ui::connect(Text10, &QPlainTextEdit::textChanged, this, &Form4::limitRemarks);
}

// Takes characters away in front of the cursor until the text fits, so typing past the limit loses
// what was just typed and not the end of the remarks.
void Form4::limitRemarks()
{
    // 198 letters and one line break make 199 + 1 = 200 and still fit; one more letter gives 201
    // and is taken off again.
    const auto storedLength = [this] {
        const QString text = Text10->toPlainText();
        return text.size() + text.count(QLatin1Char('\n')); // stored with CR LF
    };
    // The deletions below change the text too and would call this method again from inside its own
    // loop.
    const QSignalBlocker quiet(Text10);
    QTextCursor cursor = Text10->textCursor();
    while (storedLength() > kRemarksLimit && !Text10->toPlainText().isEmpty()) {
        // With nothing before the cursor deletePreviousChar changes nothing and the loop would not
        // end, so the character after it goes instead.
        if (cursor.atStart())
            cursor.deleteChar();
        else
            cursor.deletePreviousChar();
    }
    Text10->setTextCursor(cursor);
}

void Form4::load()
{
    SUB_FormCenter(this);
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(QStringLiteral("大会設定データ")));
    loadedOk_ = proc.run([&] { rs_ = swgene::gDB->openRecordset(QStringLiteral("大会設定"), dao::RecordsetType::Table); });
    if (!loadedOk_)
        return;
    const std::array<QLineEdit*, 5> lines{Text1, Text6, Text3, Text4, Text5};
    for (size_t i = 0; i < kMeetNameFields.size(); ++i) {
        QVariant stored;
        if (!rs_.eof())
            stored = rs_.field(kMeetNameFields[i]);
        const QString shown = meetNameShown(stored, static_cast<int>(i));
        // The remarks are shown with bare line feeds, as QPlainTextEdit returns them; boxTexts()
        // puts the CR LF back for storing and comparing.
        if (i < lines.size())
            lines[i]->setText(shown);
        else
            Text10->setPlainText(QString(shown).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    SUB_TextRTrimSelect(Text1);
    Label2->setText(QStringLiteral("各項目を入力してください"));
    Text1->setFocus();
}

void Form4::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F5, [this] { Command5_Click(); });
    keys.bind(Qt::Key_F10, [this] { Command10_Click(); });
}

bool Form4::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == Text10) {
            QString text = Text10->toPlainText();
            while (text.endsWith(QLatin1Char(' ')))
                text.chop(1);
            // Set only when spaces were really cut, because setPlainText clears the undo history
            // and emits textChanged.
            if (text != Text10->toPlainText())
                Text10->setPlainText(text);
            ui::selectWholeText(*Text10);
            Label2->setText(QStringLiteral("全角２００文字です"));
        } else {
            SUB_TextRTrimSelect(static_cast<QWidget*>(watched));
            Label2->setText(watched == Text4 || watched == Text5 ? kDateHint : kNameHint);
        }
    }
    return ui::Screen::eventFilter(watched, event);
}

std::array<QString, 6> Form4::boxTexts() const
{
    QString remarks = Text10->toPlainText();
    remarks.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return {Text1->text(), Text6->text(), Text3->text(), Text4->text(), Text5->text(), remarks};
}

bool Form4::periodChecked()
{
    if (periodValid(Text4->text(), Text5->text()))
        return true;
    ui::msgBox(kPeriodMessage, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, dberr::appTitle());
    return false;
}

void Form4::Command5_Click()
{
    Command5->setEnabled(false);
    // The period is checked first, so its message appears even after a failed load; without an
    // open recordset nothing is written.
    if (!periodChecked() || !loadedOk_) {
        Command5->setEnabled(true);
        return;
    }
    const auto texts = boxTexts();
    DbProcedure proc(windowTitle(), DbProcedure::Kind::Editor);
    proc.setWording(dberr::Wording::B);
    const bool saved = proc.run([&] {
        proc.beginTrans();
        // An empty table gets its first row here; otherwise the row held since the load is edited.
        proc.step([&] { rs_.eof() ? rs_.addNew() : rs_.edit(); }, &rs_);
        for (size_t i = 0; i < texts.size(); ++i)
            rs_.setField(kMeetNameFields[i], texts[i]);
        proc.step([&] { rs_.update(); }, &rs_);
        proc.commitTrans();
    });
    if (saved) {
        ui::msgBox(QStringLiteral("登録されました。"), ui::MsgButtons::Ok, ui::MsgIcon::Information, dberr::appTitle());
    } else if (rs_.isOpen() && rs_.editMode() != dao::EditMode::None) {
        // A save that failed midway can leave the row in add or edit mode. Dropping the pending
        // values lets the next click start again from addNew or edit.
        rs_.cancelUpdate();
    }
    Command5->setEnabled(true);
}

void Form4::Command10_Click()
{
    if (!periodChecked())
        return;
    // The row held since the load is read for the comparison. A meet closed and opened again
    // beside the screen (a transfer, an import) has taken it: the error is said and the screen
    // leaves without the check it can no longer make; nothing is written from a row that is gone.
    std::array<QVariant, 6> stored;
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(QStringLiteral("大会設定データ")));
    const bool read = proc.run([&] {
        // After a failed load or with an empty table the six values stay null, and the boxes are
        // compared with those.
        if (loadedOk_ && !rs_.eof()) {
            for (size_t i = 0; i < stored.size(); ++i)
                stored[i] = rs_.field(kMeetNameFields[i]);
        }
    });
    if (read && meetNamesChanged(boxTexts(), stored)) {
        const auto answer = ui::msgBox(QStringLiteral("データが変更されています。このデータを上書き保存しますか？"),
                                       ui::MsgButtons::YesNoCancel, ui::MsgIcon::Exclamation, dberr::appTitle());
        // Yes saves and stays on the screen, whether or not the save succeeds; leaving then takes
        // another F10.
        if (answer == ui::MsgAnswer::Yes) {
            Command5_Click();
            return;
        }
    }
    rs_.close();
    unload();
    // The flag counts for one closing: it is cleared here, so the next one opens Form3 unless it
    // is set again.
    if (swgene::gForm4MenuFlg) {
        swgene::gForm4MenuFlg = false;
        return;
    }
    // The names gone, the settings follow through the one opening.
    shell::openScreen(QStringLiteral("Form3"), nullptr);
}

} // namespace setup
