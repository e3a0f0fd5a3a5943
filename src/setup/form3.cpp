/*
 * Runs the meet settings screen: three tabs of option groups, a fourth with the class list, and a
 * closing path that saves. build() makes the widgets and load() fills them from SettingsRow, so
 * build() has to run first. Choices go through choose(), which keeps the checked option and
 * values_ in step; valuesToSave() later reads values_ and the record lines. Command10_Click() asks
 * saveForClose() for an outcome and closes only if it allows that. classesInUse_, set by load(),
 * decides whether the class tab, its keys and its reminder take part.
 */
#include "setup/form3.h"

#include "common/db_procedure.h"
#include "common/form_helpers.h"
#include "common/list_helpers.h"
#include "common/profile.h"
#include "common/quiet_refresh.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/ui/activation_watch.h"
#include "platform/ui/desktop.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/twips.h"
#include "setup/class_store.h"
#include "setup/class_tab.h"
#include "setup/member_body.h"
#include "setup/screen_parts.h"
#include "setup/settings_store.h"
#include "shell/shell_windows.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace setup {

using namespace parts;

namespace {

// Has to stay the position of the class page in build(), since the tab checks and the closing path
// compare against it.
constexpr int kClassTab = 3;
const QString kChooseHint = QStringLiteral("各項目を選択してください");

QStringList texts(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* text : list)
        out << QString::fromUtf8(text);
    return out;
}

const QStringList kPrintSwitch = texts({"印刷する", "印刷しない"});

// The code a record-line list stores: its selected entry's own code (negative for the
// general record names, positive for the class entries), or 0 when no entry is selected.
int recordLineCode(QComboBox* list)
{
    return list->currentIndex() < 0 ? 0 : FNC_ListItemData(list);
}

} // namespace

Form3::Form3(QWidget* parent) : ui::Screen(parent)
{
    build();
    load();
}

Form3::~Form3() = default;

void Form3::build()
{
    setWindowTitle(QStringLiteral("大会設定 （ KDW版 ）"));
    setFixedSizeTwips(10500, 7800);
    Label1 = meetNameLabel(this, 240, 120, 10020);
    SSTab1 = new QTabWidget(this);
    ui::setGeometryTwips(*SSTab1, 240, 600, 10020, 5700);
    QWidget* tabs[4];
    const char* captions[] = {"ﾌﾟｰﾙ設定", "競技設定", "印刷設定", "ｸﾗｽ登録"};
    for (int i = 0; i < 4; ++i) {
        tabs[i] = new QWidget;
        SSTab1->addTab(tabs[i], QString::fromUtf8(captions[i]));
    }
    buildPoolTab(tabs[0]);
    buildEventTab(tabs[1]);
    buildPrintTab(tabs[2]);
    // The callback uses Label2, which is created further down, so the class tab must not give a
    // hint while it is being constructed.
    classTab = new ClassTab(tabs[kClassTab], [this](const QString& hint) { Label2->setText(hint); });
    classTab->setGeometry(0, 0, ui::twipsToPixels(9940), ui::twipsToPixels(5280)); // inside the page's frame
    // An opaque cover of the same size as the class tab; load() shows it on top when the meet has
    // no classes.
    Picture6 = new QWidget(tabs[kClassTab]);
    Picture6->setAutoFillBackground(true);
    Picture6->setGeometry(classTab->geometry());
    Picture6->hide();

    Label2 = hintLine(this, 240, 6450, 4500);
    Label2->setText(kChooseHint);
    auto* memberFrame = new QGroupBox(QStringLiteral("加盟団体変更"), this);
    ui::setGeometryTwips(*memberFrame, 4900, 6350, 3300, 900);
    cmdNEW = button(memberFrame, QStringLiteral("新番号にする"), 120, 300, 1450);
    cmdOld = button(memberFrame, QStringLiteral("旧番号にする"), 1700, 300, 1450);
    Command10 = button(this, QStringLiteral("終了(F10)"), 8700, 6650, 1500);
    ui::connect(cmdNEW, &QPushButton::clicked, this, [this] { reloadMemberBodies(true); });
    ui::connect(cmdOld, &QPushButton::clicked, this, [this] { reloadMemberBodies(false); });
    ui::connect(Command10, &QPushButton::clicked, this, &Form3::Command10_Click);
    setWayOut([this] { Command10_Click(); });
    // Connected last because tabChanged() writes to Label2, and adding the first page already
    // changes the current tab.
    ui::connect(SSTab1, &QTabWidget::currentChanged, this, &Form3::tabChanged);
}

// Makes one group of radio buttons whose ids run upwards from first, so the id of a button is the
// value that is kept for the group.
QGroupBox* Form3::optionFrame(QWidget* tab, Group g, const QString& title, const QStringList& captions, int first,
                              int left, int top, int width, int height)
{
    auto* frame = new QGroupBox(title, tab);
    ui::setGeometryTwips(*frame, left, top, width, height);
    auto* buttons = new QButtonGroup(frame);
    // Room for one option per 1500 twips after a margin of 200, and at least one: a width of 4700
    // gives 4500 / 1500 = 3.
    const int across = std::max(1, (width - 200) / 1500);
    for (int i = 0; i < captions.size(); ++i) {
        auto* option = new QRadioButton(captions[i], frame);
        const int columns = captions.size() > 4 ? static_cast<int>(captions.size()) : across;
        const int itemWidth = (width - 240) / columns;
        ui::setGeometryTwips(*option, 120 + (i % columns) * itemWidth, 300 + (i / columns) * 330, itemWidth, 300);
        buttons->addButton(option, first + i);
    }
    // idClicked comes from the operator's click and not from setChecked(), so choose() can check a
    // button without setting off another call.
    ui::connect(buttons, &QButtonGroup::idClicked, this, [this, g](int value) { choose(g, value); });
    groups_[static_cast<size_t>(g)] = buttons;
    return frame;
}

void Form3::buildPoolTab(QWidget* tab)
{
    optionFrame(tab, Group::Pool, QStringLiteral("プール"), texts({"屋内･長水路", "屋外･長水路", "屋内･短水路", "屋外･短水路"}),
                1, 120, 120, 4700, 1000);
    optionFrame(tab, Group::TouchPads, QStringLiteral("タッチ板"), texts({"長水路両側", "長水路片側", "短水路両側", "短水路片側"}),
                1, 5000, 120, 4700, 1000);
    auto* lanes = new QGroupBox(QStringLiteral("使用水路"), tab);
    ui::setGeometryTwips(*lanes, 120, 1300, 9580, 2100);
    const QStringList laneCaptions = texts({"４", "５", "６", "７", "８", "９", "10"});
    const std::pair<Group, const char*> rows[] = {
        {Group::LanesPrelim, "予　選"}, {Group::LanesTimedFinal, "タイム決勝"}, {Group::LanesFinal, "決　勝"}};
    int top = 300;
    for (const auto& [g, rowName] : rows) {
        caption(lanes, QString::fromUtf8(rowName), 120, top + 120, 1300);
        // The ids start at 4, so the kept value is the number in the caption: ４ gives 4 and the
        // last one, 10, gives 10.
        optionFrame(lanes, g, QString(), laneCaptions, 4, 1500, top, 7900, 600);
        top += 600;
    }
}

void Form3::buildEventTab(QWidget* tab)
{
    optionFrame(tab, Group::Affiliation, QStringLiteral("選手使用所属"), texts({"１", "２", "３"}), 1, 120, 120, 4700, 700);
    entryCheckFrame = optionFrame(tab, Group::EntryCheck, QStringLiteral("選手ｴﾝﾄﾘｰﾁｪｯｸ"),
                                  texts({"なし", "生年月日", "学年", "年齢"}), 1, 120, 1000, 6200, 700);
    // Starting at 3 makes the value equal to the caption here too, from 3 to 10.
    optionFrame(tab, Group::MinPerHeat, QStringLiteral("組内最低人数"), texts({"３", "４", "５", "６", "７", "８", "９", "10"}),
                3, 120, 1900, 7900, 700);
}

void Form3::buildPrintTab(QWidget* tab)
{
    auto* records = new QGroupBox(QStringLiteral("表示新記録"), tab);
    ui::setGeometryTwips(*records, 120, 60, 4800, 1100);
    const char* rowNames[] = {"上段", "下段"};
    for (int i = 0; i < 2; ++i) {
        caption(records, QString::fromUtf8(rowNames[i]), 120, 300 + i * 380, 500);
        recordLines[static_cast<size_t>(i)] = new QComboBox(records);
        ui::setGeometryTwips(*recordLines[static_cast<size_t>(i)], 700, 280 + i * 380, 2500, 330);
        recordMarks[static_cast<size_t>(i)] = caption(records, QString(), 3300, 300 + i * 380, 1300);
        // activated fires for the operator's choice and not for setCurrentIndex(), so load() has
        // to set the mark itself.
        ui::connect(recordLines[static_cast<size_t>(i)], &QComboBox::activated, this, [this, i](int) {
            const int code = FNC_ListItemData(recordLines[static_cast<size_t>(i)]);
            // General record names carry negative codes, and the sign is turned to index marks_:
            // -3 shows marks_[3]. Other codes show no mark.
            recordMarks[static_cast<size_t>(i)]->setText(code < 0 ? marks_[-code] : QString());
        });
    }
    paralympicsFrame = new QGroupBox(QStringLiteral("身障者大会向け印刷"), tab);
    ui::setGeometryTwips(*paralympicsFrame, 5000, 60, 4700, 700);
    paralympicsUse = new QRadioButton(QStringLiteral("使用する"), paralympicsFrame);
    ui::setGeometryTwips(*paralympicsUse, 120, 300, 2000, 300);
    paralympicsNoUse = new QRadioButton(QStringLiteral("使用しない"), paralympicsFrame);
    ui::setGeometryTwips(*paralympicsNoUse, 2300, 300, 2000, 300);
    optionFrame(tab, Group::PrintedNumber, QStringLiteral("印刷用競技No."), texts({"使用する", "使用しない"}), 1, 5000, 850, 4700, 700);
    optionFrame(tab, Group::Lap, QStringLiteral("ﾗｯﾌﾟ･ｺﾞｰﾙ"), texts({"自動設定", "全ﾗｯﾌﾟ", "ｺﾞｰﾙのみ"}), 1, 120, 1250, 4800, 700);
    optionFrame(tab, Group::School, QStringLiteral("学校"), texts({"学校・学年", "学年のみ", "印刷しない"}), 1, 5000, 1650, 4700, 700);
    optionFrame(tab, Group::OrganisationName, QStringLiteral("団体名"), texts({"加盟団体", "登録名", "印刷しない"}), 1, 120, 2050, 4800, 700);
    optionFrame(tab, Group::PoolConditionPrint, QStringLiteral("ﾌﾟｰﾙｺﾝﾃﾞｨｼｮﾝ"), kPrintSwitch, 1, 5000, 2450, 4700, 700);
    optionFrame(tab, Group::RemarksPrint, QStringLiteral("備考欄"), kPrintSwitch, 1, 120, 2850, 4800, 700);
    optionFrame(tab, Group::MeetNamePrint, QStringLiteral("大会名"), kPrintSwitch, 1, 5000, 3250, 4700, 700);
}

// Checks the option, keeps the value and, for the pool, narrows the touch pads. The nested call is
// for TouchPads and returns at the test for Pool, so it goes no deeper.
void Form3::choose(Group g, int value)
{
    if (QAbstractButton* option = group(g)->button(value))
        option->setChecked(true);
    // Kept even when no button has this id, so a value without an option is handed back unchanged
    // by valuesToSave().
    values_[static_cast<size_t>(g)] = value;
    if (g != Group::Pool)
        return;
    const TouchPadForcing forcing = touchPadsForPool(value);
    for (int pad = 1; pad <= 4; ++pad)
        group(Group::TouchPads)->button(pad)->setEnabled(pad >= forcing.enabledFirst && pad <= forcing.enabledLast);
    choose(Group::TouchPads, forcing.selected);
}

void Form3::fillRecordLines()
{
    std::vector<GeneralRecordName> names;
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(QStringLiteral("新記録名称データ")));
    proc.run([&] {
        dao::Recordset rs = swgene::gDB->openRecordset(
            QStringLiteral("SELECT 記録名称番号, 記録名称, カナ FROM 新記録名称 WHERE 記録区分番号 = 0 "
                           "AND 記録名称番号 BETWEEN 1 AND 10 ORDER BY 記録名称番号"),
            dao::RecordsetType::Snapshot);
        // Stops at the first gap in the numbering: with rows 1, 2 and 4 stored, names 1 and 2 are
        // taken.
        for (int n = 1; !rs.eof() && rs.field(0).toInt() == n; rs.moveNext(), ++n)
            names.push_back({n, rs.field(1), rs.field(2)});
    });
    const auto entries = recordLineEntries(names, クラス有無取得());
    for (QComboBox* list : recordLines) {
        for (const RecordLineEntry& entry : entries) {
            SUB_AddItemData(list, entry.text, entry.code);
            if (entry.code < 0)
                marks_[-entry.code] = entry.mark;
        }
    }
}

// Fills the widgets in an order that matters: the record line lists need their entries before a
// stored code can be looked up, and classesInUse_ must be known before the class tab is prepared.
void Form3::load()
{
    SUB_FormCenter(this);
    fillRecordLines();
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(QStringLiteral("大会設定データ")));
    // If the read fails, row_ stays empty and the stored choices are not shown; saveForClose()
    // tests row_ for this case.
    if (proc.run([&] { row_ = std::make_unique<SettingsRow>(swgene::gDB); })) {
        classesInUse_ = row_->classesInUse();
        const SettingsValues shown = row_->shown();
        // The pool has to come before the touch pads in groupSpecs(), because choose() for the
        // pool overwrites the pad value.
        for (const GroupSpec& spec : groupSpecs()) {
            const int value = shown.groups[static_cast<size_t>(spec.group)];
            if (spec.group == Group::TouchPads) {
                // the pool has forced the pads; the stored pads replace the forced choice
                if (QAbstractButton* option = group(Group::TouchPads)->button(value))
                    option->setChecked(true);
                values_[static_cast<size_t>(spec.group)] = value;
            } else {
                choose(spec.group, value);
            }
        }
        const std::pair<int, QString> stored[] = {{shown.upperCode, shown.upperMark}, {shown.lowerCode, shown.lowerMark}};
        for (size_t i = 0; i < 2; ++i) {
            // A stored code that is not in the list leaves no entry selected and no mark;
            // recordLineCode() then gives 0 for that line.
            const int index = FNC_ListDataIndex(recordLines[i], stored[i].first);
            recordLines[i]->setCurrentIndex(index);
            recordMarks[i]->setText(index >= 0 ? stored[i].second : QString());
        }
    }
    classTab->prepare(classesInUse_);
    if (!classesInUse_) {
        // Without class division the cover goes over the class tab and the entry check can no
        // longer be changed, but the value loaded for it still goes into valuesToSave().
        Picture6->show();
        Picture6->raise();
        entryCheckFrame->hide();
    }
    SSTab1->setCurrentIndex(0);
    QString folder;
    const QString ini = FNC_SwimIniPath(folder);
    // The two flags are separate: one decides whether the frame is seen, the other which button is
    // checked, and Command10_Click() writes both back after a save.
    const ParalympicsFlags flags = paralympicsFromIni(GetProfileEx(ini, QStringLiteral("Paralympics"), QStringLiteral("Mode_Flg")),
                                                      GetProfileEx(ini, QStringLiteral("Paralympics"), QStringLiteral("Use_Flg")));
    paralympicsShown_ = flags.frameShown;
    paralympicsFrame->setVisible(flags.frameShown);
    (flags.use ? paralympicsUse : paralympicsNoUse)->setChecked(true);
}

void Form3::bindKeys(ui::KeyCommands& keys)
{
    for (int i = 0; i < 4; ++i)
        keys.bind(Qt::Key_F1 + i, [this, i] { tabKey(i); });
    // F5 to F9 run the class commands, only on the class tab of a meet with classes.
    for (int key = Qt::Key_F5; key <= Qt::Key_F9; ++key)
        keys.bind(key, [this, key] { classKey(key); });
    keys.bind(Qt::Key_F10, [this] { Command10_Click(); });
}

void Form3::classKey(int key)
{
    if (SSTab1->currentIndex() != kClassTab || !classesInUse_)
        return;
    switch (key) {
    case Qt::Key_F5: classTab->Command5_Click(); break;
    case Qt::Key_F6: classTab->Command6_Click(); break;
    case Qt::Key_F7: classTab->Command7_Click(); break;
    case Qt::Key_F8: classTab->Command8_Click(); break;
    case Qt::Key_F9: classTab->Command9_Click(); break;
    default: break;
    }
}

void Form3::tabKey(int tab)
{
    // Away from the class tab the keys switch tabs. On it they page the list instead, F1 up and F2
    // down, while F3 and F4 do nothing, so these keys do not lead off the class tab.
    if (SSTab1->currentIndex() != kClassTab) {
        SSTab1->setCurrentIndex(tab);
        return;
    }
    if (classesInUse_ && tab < 2)
        classTab->page(tab == 1);
}

// Asks the class tab for its hint each time it comes forward, so a pending insertion or copy shows
// its own text again.
void Form3::tabChanged(int tab)
{
    if (tab != kClassTab)
        Label2->setText(kChooseHint);
    else
        Label2->setText(classesInUse_ ? classTab->modeHint() : QStringLiteral("今大会ではクラスを設定しません"));
}

bool Form3::fieldEntered(QWidget* field) { return classTab->fieldEntered(field); }

void Form3::changeEvent(QEvent* event)
{
    ui::Screen::changeEvent(event);
    if (!cameToFront(*event))
        return;
    common::refreshMeetName(*Label1);
    // Only the operator's activation reminds: the reminder's own return is none.
    if (activations_->takeActivation() && classesInUse_)
        ui::msgBox(QStringLiteral("クラスありの大会です。\r\nクラスの設定は,空き番号のないように設定して下さい。"),
                   ui::MsgButtons::Ok, ui::MsgIcon::Information, windowTitle());
}

// The marks are taken from the labels as shown, so code and mark of a line are saved as the pair
// the operator saw.
SettingsValues Form3::valuesToSave() const
{
    SettingsValues values;
    values.groups = values_;
    values.upperCode = recordLineCode(recordLines[0]);
    values.lowerCode = recordLineCode(recordLines[1]);
    values.upperMark = recordMarks[0]->text();
    values.lowerMark = recordMarks[1]->text();
    return values;
}

void Form3::reloadMemberBodies(bool newNumbers)
{
    const QString path = memberBodyFilePath(programFolder(), newNumbers ? MemberBodyFile::New : MemberBodyFile::Old);
    // Starts true so that a database error which stops the step does not also bring up the message
    // about the file.
    bool fileRead = true;
    DbProcedure proc(windowTitle(), DbProcedure::Kind::Editor);
    proc.run([&] { fileRead = setup::reloadMemberBodies(*swgene::gWs, *swgene::gDB, path); });
    if (!fileRead)
        ui::msgBox(memberBodyFileUnreadableText(path), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, windowTitle());
}

// Gives false when the meet has no classes or some are stored, true when none is, and an empty
// result when the count failed. The class setting is read again here and not taken from
// classesInUse_.
std::optional<bool> Form3::classesMissing() const
{
    if (!クラス有無取得())
        return false;
    std::optional<bool> missing;
    DbProcedure proc(windowTitle(), DbProcedure::Kind::Editor);
    proc.run([&] { missing = countClasses(*swgene::gDB) == 0; });
    return missing;
}

// Decides what closing leads to; an empty result means the window stays open. Missing classes are
// checked first, then an unregistered change in the class row, and only then are the settings
// saved.
std::optional<SaveOutcome> Form3::saveForClose()
{
    const std::optional<bool> missing = classesMissing();
    if (!missing)
        return askEndUnsaved(); // the refused count has been said; it is no reason to send for classes
    if (*missing) {
        SSTab1->setCurrentIndex(kClassTab);
        classTab->ImText1->setFocus();
        ui::msgBox(QStringLiteral("クラス分けありの大会です。クラスを必ず登録してください。"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Exclamation, dberr::appTitle());
        return std::nullopt;
    }
    // Yes registers the class and still keeps the window open, so the settings are saved at a
    // later attempt to close; No or nothing new goes on to the save.
    if (classesInUse_ && classTab->FNC_ClassChangedAsk() == 6) {
        classTab->Command5_Click();
        return std::nullopt;
    }
    // Settings that were never read are not stored: the options shown are not the meet's.
    return row_ ? saveSettings(*swgene::gWs, *row_, valuesToSave(), windowTitle()) : askEndUnsaved();
}

void Form3::Command10_Click()
{
    const std::optional<SaveOutcome> outcome = saveForClose();
    if (!outcome || *outcome == SaveOutcome::KeepOpen)
        return;
    if (*outcome == SaveOutcome::Saved) {
        // Reached only after a successful save, so closing unsaved changes neither this flag nor
        // the profile.
        if (swgene::gShokikaFlg == 1)
            swgene::gShokikaFlg = 0;
        QString folder;
        writeParalympics(FNC_SwimIniPath(folder), {paralympicsShown_, paralympicsUse->isChecked()});
    }
    unload();
    // Closing unsaved still returns to the menu: in the new-meet chain no other window is left.
    if (*outcome == SaveOutcome::Saved || shell::mainMenu() == nullptr)
        shell::showMainMenu(QStringLiteral("6"));
}

} // namespace setup
