/*
 * Runs the screen on which relay teams are listed, entered and changed. The constructor builds the
 * widgets and then loads: it opens the team table, reads the settings that decide which lists are
 * offered, fills the lists and offers a free team number. From then on vCurNo_ is the number of
 * the team in the input line, and the number field is written back from it. Focus changes drive
 * the work between the fields: leaving the number field may register or show a team, and leaving
 * the affiliation field fetches the club's name.
 */
#include "teams/form57.h"

#include "common/byte_text.h"
#include "common/choice_list_readers.h"
#include "common/conversion.h"
#include "common/db_procedure.h"
#include "common/form_helpers.h"
#include "common/list_helpers.h"
#include "common/quiet_refresh.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/sjis/text_input.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/twips.h"
#include "setup/screen_parts.h"
#include "shell/click_label.h"
#include "teams/register_keys.h"

#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace teams {

namespace {

using namespace setup::parts;

const QString kRegisterHint = QStringLiteral("チームを登録してください");

} // namespace

// The widgets must exist first, since loading writes into them and finds two captions by their
// object names.
Form57::Form57(QWidget* parent) : ui::Screen(parent)
{
    build();
    load();
}

Form57::~Form57() = default;

void Form57::build()
{
    setWindowTitle(QStringLiteral("チーム登録 （ KDW版 ）"));
    setFixedSizeTwips(11565, 5145);
    Label1 = meetNameLabel(this, 120, 60, 11300);
    const QFont fixed(QStringLiteral("ＭＳ ゴシック"), 9);
    auto* heading = caption(this, QString(), 150, 420, 11000);
    heading->setFont(fixed);
    heading->setObjectName(QStringLiteral("heading"));
    // Rows count from 1, so row 3 lies at 660 + 2 * 240 = 1140 twips. The lambda copies `row`,
    // which has moved on by the time of a click.
    for (int row = 1; row <= kTeamRows; ++row) {
        Label3[row] = new shell::ClickLabel(this);
        Label3[row]->setFont(fixed);
        Label3[row]->setAutoFillBackground(true);
        ui::setGeometryTwips(*Label3[row], 120, 660 + (row - 1) * 240, 11000, 240);
        ui::connect(Label3[row], &shell::ClickLabel::clicked, this, [this, row] { Label3_Click(row); });
    }
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setPageStep(kTeamRows);
    VScroll1->setSingleStep(1);
    ui::setGeometryTwips(*VScroll1, 11160, 660, 255, kTeamRows * 240);
    ui::connect(VScroll1, &QScrollBar::valueChanged, this, [this] { scrollChange(); });
    buildInputLine();
    Label2 = hintLine(this, 120, 4020, 11300);
    const char* const texts[] = {"印刷(F4)", "登録(F5)", "挿入(F6)", "複写(F7)", "削除(F8)", "ｷｬﾝｾﾙ(F9)", "終了(F10)"};
    for (size_t i = 0; i < commands.size(); ++i)
        commands[i] = button(this, QString::fromUtf8(texts[i]), 1900 + static_cast<int>(i) * 1380, 4440, 1300);
    // Button and handler are paired by position, so this list must keep the order of the texts
    // above.
    const std::array<void (Form57::*)(), 7> handlers{&Form57::Command4_Click, &Form57::Command5_Click, &Form57::Command6_Click,
                                                  &Form57::Command7_Click, &Form57::Command8_Click, &Form57::Command9_Click,
                                                  &Form57::Command10_Click};
    for (size_t i = 0; i < commands.size(); ++i)
        ui::connect(commands[i], &QPushButton::clicked, this, handlers[i]);
    setWayOut([this] { Command10_Click(); });
}

void Form57::buildInputLine()
{
    const char* const captions[] = {"No.", "所属No", "チーム名", "ﾖﾐｶﾞﾅ", "", "学種", "ｸﾗｽ"};
    const int lefts[] = {120, 780, 1440, 4200, 6000, 7500, 8600};
    // The caption at index 4 stays empty here and is named cap4, the name by which fillLists finds
    // it to give it its text.
    for (int i = 0; i < 7; ++i)
        caption(this, QString::fromUtf8(captions[i]), lefts[i], 2640, 1200)->setObjectName(QStringLiteral("cap%1").arg(i));
    Text2 = textBox(this, 4, 120, 2880, 600);
    Text3 = textBox(this, 4, 780, 2880, 600);
    ImText1 = textBox(this, sjis::TextLimit::bytes(30), 1440, 2880, 2700, true);
    Text5 = textBox(this, sjis::TextLimit::bytes(14), 4200, 2880, 1740);
    Combo1 = dropDown(this, 6000, 2880, 1440);
    Combo2 = dropDown(this, 7500, 2880, 1000);
    Combo3 = dropDown(this, 8600, 2880, 2800);
    const char* const captions2[] = {"種目", "距離", "性別", "ｴﾝﾄﾘｰﾀｲﾑ"};
    for (int i = 0; i < 4; ++i)
        caption(this, QString::fromUtf8(captions2[i]), 120 + i * 1900, 3300, 1200);
    Combo4 = dropDown(this, 120, 3540, 1800);
    Combo5 = dropDown(this, 2020, 3540, 1000);
    Combo6 = dropDown(this, 3920, 3540, 1000);
    Text6 = textBox(this, 8, 5820, 3540, 1200);
    QWidget* previous = nullptr;
    // The order of this list is the tab order. The event filter set on each field is what brings
    // its focus changes to eventFilter.
    for (QWidget* w : std::initializer_list<QWidget*>{Text2, Text3, ImText1, Text5, Combo1, Combo2, Combo3, Combo4, Combo5,
                                                      Combo6, Text6}) {
        w->installEventFilter(this);
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
}

// Order matters: the settings must be read before fillLists uses them, and the table must be open
// before the teams are counted and a free number is sought.
void Form57::load()
{
    SUB_FormCenter(this);
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(QStringLiteral("チームデータ")));
    const bool opened = proc.run([&] {
        table_ = std::make_unique<TeamTable>(*swgene::gWs, swgene::gDB);
        // Changed between the two steps so that an error names the data being read at that moment.
        proc.setDataLine(dberr::dataLine(QStringLiteral("大会設定データ")));
        dao::Recordset settings = swgene::gDB->openRecordset(QStringLiteral("大会設定"), dao::RecordsetType::Snapshot);
        // With no settings row both members keep the values they had.
        if (!settings.eof()) {
            dantaiMode_ = FNC_FieldConv(settings.field(QStringLiteral("団体名")), kFieldInteger, 0).toInt();
            classOn_ = FNC_FieldConv(settings.field(QStringLiteral("クラス分け")), kFieldInteger, 0).toInt() != 0;
        }
    });
    rowsRead_.note(opened);
    // After a failure the screen stays without lists and teams; dropping the table here keeps a
    // half-finished load from being used.
    if (!opened) {
        table_.reset();
        return;
    }
    fillLists();
    insMode_ = 0;
    listRedraw_ = true;
    countTeams();
    // No team has the number -1, so the list is first drawn without a current team. scrollChange
    // is called directly because the scroll bar signals only a changed value.
    vCurNo_ = -1;
    scrollChange();
    // A free number within the limit is offered with an input line still empty. When the search
    // ends beyond kMaxTeam the register is full, and the last number is shown with its team
    // instead.
    const int free = teamFreeNumber(table_->numbers(), 1);
    if (free <= kMaxTeam) {
        vCurNo_ = free;
    } else {
        vCurNo_ = kMaxTeam;
        teamShow();
    }
    Text2->setText(FNC_BytePadLeft(QString::number(vCurNo_), 4));
    Text3->clear();
    Label1->setText(大会名取得() + QStringLiteral("    ") + kRegisterHint);
}

// Setting 団体名 to 2 switches the fifth field from 加盟団体 to the meet's own 団体, in its caption, the
// list heading and its choices alike.
void Form57::fillLists()
{
    const bool organisations = dantaiMode_ == 2;
    const QString bodyCaption = organisations ? QStringLiteral("団  体") : QStringLiteral("加  盟");
    findChild<QLabel*>(QStringLiteral("cap4"))->setText(bodyCaption);
    // The blanks set the columns of the fixed-width font. Without classes three blanks stand in
    // for the three half-width characters of ｸﾗｽ, so the columns after it stay in place.
    const QString heading = QStringLiteral(" No. 所属 チーム名") + QString(23, QLatin1Char(' ')) + QStringLiteral("ﾖﾐｶﾞﾅ")
                            + QString(10, QLatin1Char(' ')) + bodyCaption + QStringLiteral(" 学種 ")
                            + (クラス有無取得() ? QStringLiteral("ｸﾗｽ") : QStringLiteral("   ")) + QString(19, QLatin1Char(' '))
                            + QStringLiteral("種目     距離  性別  ｴﾝﾄﾘｰﾀｲﾑ");
    findChild<QLabel*>(QStringLiteral("heading"))->setText(heading);
    if (organisations)
        団体コンボ作成(Combo1);
    else
        SUB_KameiComboSet(Combo1);
    Combo2->addItems({QString(), QStringLiteral("学童"), QStringLiteral("中学"), QStringLiteral("高校")});
    Combo3->clear();
    if (!classOn_) {
        Combo3->setEnabled(false);
        Combo3->setStyleSheet(QStringLiteral("background: #C0C0C0"));
    } else {
        // The first choice is blank and carries the number 0, so a team can be left without a
        // class. If reading the classes fails, this choice remains and the other lists are still
        // filled.
        SUB_AddItemData(Combo3, QString(), 0);
        DbProcedure proc(windowTitle());
        proc.setDataLine(dberr::dataLine(QStringLiteral("クラスデータ")));
        proc.run([&] {
            dao::Recordset rs = swgene::gDB->openRecordset(QStringLiteral("SELECT 番号, クラス名称 FROM クラス ORDER BY 番号"),
                                                           dao::RecordsetType::Snapshot);
            for (; !rs.eof(); rs.moveNext())
                SUB_AddItemData(Combo3, FNC_FieldConv(rs.field(1), kFieldValueOrEmpty, 0).toString(), rs.field(0).toInt());
        });
        Combo3->setCurrentIndex(0);
    }
    // リレー is filled up with blanks to the width of メドレーリレー, and the distances below are
    // right-aligned in four places.
    Combo4->addItems({QString(), QStringLiteral("リレー        "), QStringLiteral("メドレーリレー")});
    Combo5->addItems({QString(), QStringLiteral(" 100m"), QStringLiteral(" 200m"), QStringLiteral(" 400m"), QStringLiteral(" 800m")});
    Combo6->addItems({QString(), QStringLiteral("男子"), QStringLiteral("女子")});
    for (QComboBox* box : {Combo1, Combo2, Combo4, Combo5, Combo6})
        box->setCurrentIndex(0);
}

void Form57::changeEvent(QEvent* event)
{
    if (cameToFront(*event))
        common::refreshMeetName(*Label1, QStringLiteral("    ") + kRegisterHint);
    ui::Screen::changeEvent(event);
}

// The keys are bound to the base type of the buttons, and an array of QPushButton pointers does
// not convert to one of base pointers, hence the copy.
void Form57::bindKeys(ui::KeyCommands& keys)
{
    std::array<QAbstractButton*, 7> buttons{};
    std::copy(commands.begin(), commands.end(), buttons.begin());
    bindRegisterKeys(keys, [this](bool down) { page(down); }, buttons);
}

// Only the scroll bar is moved; its valueChanged signal then calls scrollChange. At either end,
// where the value stays the same, nothing is done.
void Form57::page(bool down)
{
    const int value = VScroll1->value();
    const int next = down ? teamPageDown(value, VScroll1->maximum()) : teamPageUp(value);
    if (next != value)
        VScroll1->setValue(next);
}

// Returns false where it has placed the focus itself. Without classes the step after 学種 passes
// over the disabled class list; the entry time is the last field, so finishing it registers the
// team and goes back to the number.
bool Form57::fieldEntered(QWidget* field)
{
    if (field == Combo2 && !classOn_) {
        Combo4->setFocus();
        return false;
    }
    if (field == Text6) {
        Command5_Click();
        Text2->setFocus();
        return false;
    }
    return ui::Screen::fieldEntered(field);
}

bool Form57::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // Built at each focus change because the hint for Combo1 depends on dantaiMode_, which is
        // known only after loading.
        const std::pair<QObject*, QString> hints[] = {
            {Text2, QStringLiteral("４桁の数字です")},
            {Text3, QStringLiteral("所属No.を入力してください")},
            {ImText1, QStringLiteral("最大全角15文字で入力してください")},
            {Text5, QStringLiteral("最大半角14文字で入力してください")},
            {Combo1, dantaiMode_ == 2 ? QStringLiteral("登録団体を選択してください") : QStringLiteral("加盟団体を選択してください")},
            {Combo2, QStringLiteral("学種を選択してください")},
            {Combo3, QStringLiteral("クラスを選択してください")},
            {Combo4, QStringLiteral("種目を選択してください")},
            {Combo5, QStringLiteral("距離を選択してください")},
            {Combo6, QStringLiteral("性別を選択してください")},
            {Text6, QStringLiteral("##:##.##の形式です")},
        };
        for (const auto& [field, hint] : hints) {
            if (field == watched)
                Label2->setText(hint);
        }
        if (watched == Text2 || watched == Text3)
            SUB_TextSelectAll(static_cast<QWidget*>(watched));
        if (watched == Text5 || watched == Text6)
            SUB_TextRTrimSelect(static_cast<QWidget*>(watched));
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == Text2)
            numberLeft();
        else if (watched == Text3)
            affiliationLookup();
        // Qt reports the loss of focus before the gain, so moving between two fields ends with the
        // new field's hint, and this text stays only when no field follows.
        Label2->setText(kRegisterHint);
    }
    return ui::Screen::eventFilter(watched, event);
}

// Takes up a number typed by the user. With 12 current and 15 typed, 15 becomes current and its
// team is shown, unless changeCheck returns 6: then registerTeam runs and the typed number is not
// taken over here.
void Form57::numberLeft()
{
    if (leaving_ || !teamsAtHand())
        return;
    // Message boxes and setFocus move the focus and would call this method again from within; the
    // flag stops that and is put back on each way out.
    const QScopedValueRollback leaving(leaving_, true);
    const int typed = FNC_StrToInt(Text2->text());
    if (typed < 1) {
        ui::msgBox(QStringLiteral("有効なNo.を入力してください。"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
                   dberr::appTitle());
        Text2->setFocus();
    } else if (typed != vCurNo_) {
        if (changeCheck() == 6) {
            registerTeam();
        } else {
            vCurNo_ = typed;
            teamShow();
        }
    }
    // Written from vCurNo_, not from the typed text, so a refused entry is replaced: 0 typed while
    // 12 is current gives "  12" again.
    Text2->setText(FNC_BytePadLeft(QString::number(vCurNo_), 4));
}

void Form57::affiliationLookup()
{
    SUB_TextRightAlign(Text3);
    // Filling with four blanks and keeping the last four characters right-aligns the number: "12"
    // becomes "  12".
    Text3->setText((QString(4, QLatin1Char(' ')) + Text3->text()).right(4));
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(QStringLiteral("所属データ")));
    proc.run([&] {
        dao::Recordset rs = swgene::gDB->openRecordset(QStringLiteral("SELECT 所属名, ヨミガナ FROM 所属 WHERE 所属番号 = ?"),
                                                       dao::RecordsetType::Snapshot, 0, {FNC_StrToInt(Text3->text())});
        // An unknown number empties only its own field; a team name and reading already entered
        // stay. The return leaves the lambda, not the method.
        if (rs.eof()) {
            Text3->clear();
            return;
        }
        // A registered number replaces name and reading each time the field is left, including a
        // name typed by hand.
        ImText1->setText(sjis::withoutPadding(FNC_FieldConv(rs.field(0), kFieldValueOrEmpty, 0).toString()));
        Text5->setText(sjis::withoutPadding(FNC_FieldConv(rs.field(1), kFieldValueOrEmpty, 0).toString()));
        SUB_TextRightAlign(Text3);
    });
}

} // namespace teams
