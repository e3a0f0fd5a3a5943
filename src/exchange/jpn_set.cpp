/*
 * Drives the screen on which an operator gathers a meet's details and writes them to Games.Dat. F1
 * fills it from the open database and F2 from an existing Games.Dat; both clear the screen first
 * and then go through showRecord, setClassRows and setPoolRow. F5 runs the other way: screenRecord
 * collects the controls into a TGamesRecord, which is checked and then written. Only a successful
 * write sets registered_, and F6 opens nothing without it. The meet code exists twice, whole in
 * Text1 and split over Combo1, Text2, Combo2 and Text3; Command7_Click joins the parts and
 * decomposeCode splits the whole.
 */
#include "exchange/jpn_set.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/db_error.h"
#include "common/form_helpers.h"
#include "common/list_helpers.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "exchange/jpn_set_grids.h"
#include "exchange/jpn_set_load.h"
#include "platform/dao/database.h"
#include "platform/fs/paths.h"
#include "platform/platform_error.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/twips.h"
#include "setup/screen_parts.h"
#include "shell/screen_table.h"

#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace exchange {

namespace {

using namespace setup::parts;

// The number travels as item data beside the text, so records store and select by that number and
// the order of the entries can change without touching saved values.
void fillCombo(QComboBox* combo, const std::vector<std::pair<const char*, int>>& items)
{
    for (const auto& [text, value] : items)
        SUB_AddItemData(combo, QString::fromUtf8(text), value);
}

void warn(QWidget* screen, const QString& text, ui::MsgIcon icon = ui::MsgIcon::Exclamation)
{
    ui::msgBox(text, ui::MsgButtons::Ok, icon, screen->windowTitle());
}

// No selection reads as 0, the same number the "その他" entries carry. A caller that must tell the
// two apart has to look at currentIndex, as registrationChecked does before anything is written.
short comboValue(QComboBox* combo)
{
    return combo->currentIndex() < 0 ? short(0) : short(FNC_ListItemData(combo));
}

} // namespace

JPNSet::JPNSet(QWidget* parent) : ui::Screen(parent)
{
    setWindowTitle(QStringLiteral("大会情報登録 （ KDW版 ）"));
    setFixedSizeTwips(11400, 8400);
    Label1 = meetNameLabel(this, 240, 120, 6000);
    caption(this, QStringLiteral("大会ｺｰﾄﾞ"), 240, 600);
    Text1 = textBox(this, 7, 1200, 570, 1100);
    caption(this, QStringLiteral("加盟団体"), 2400, 600);
    Combo1 = dropDown(this, 3300, 570, 2000, 300);
    caption(this, QStringLiteral("年度"), 5400, 600, 500);
    Text2 = textBox(this, 2, 5900, 570, 500);
    caption(this, QStringLiteral("大会区分"), 6500, 600);
    Combo2 = dropDown(this, 7400, 570, 1200, 300);
    caption(this, QStringLiteral("連番"), 8700, 600, 500);
    Text3 = textBox(this, 2, 9200, 570, 500);
    Command7 = button(this, QStringLiteral("大会ｺｰﾄﾞｾｯﾄ(F7)"), 9800, 540, 1500);
    caption(this, QStringLiteral("開催年月日"), 240, 1000);
    Text5 = textBox(this, 10, 1200, 970, 1300);
    caption(this, QStringLiteral("開催年度"), 2600, 1000);
    Text4 = textBox(this, 4, 3500, 970, 700);
    caption(this, QStringLiteral("大会日数"), 4300, 1000);
    Text6 = textBox(this, 2, 5200, 970, 500);
    Text4->setAlignment(Qt::AlignCenter);
    Text5->setAlignment(Qt::AlignCenter);
    caption(this, QStringLiteral("使用水路"), 240, 1400);
    Combo3 = dropDown(this, 1200, 1370, 1200, 300);
    caption(this, QStringLiteral("会場施設"), 2500, 1400);
    Combo4 = dropDown(this, 3400, 1370, 1200, 300);
    caption(this, QStringLiteral("計時ｻｲﾄﾞ"), 4700, 1400);
    Combo5 = dropDown(this, 5600, 1370, 1200, 300);
    caption(this, QStringLiteral("計時ｼｽﾃﾑ"), 6900, 1400);
    Combo6 = dropDown(this, 7800, 1370, 1200, 300);
    caption(this, QStringLiteral("大会名１"), 240, 1800);
    // The limit counts Shift-JIS bytes: 50 bytes hold 25 full-width characters at two bytes each,
    // the number the hint line announces.
    Text7 = textBox(this, sjis::TextLimit::bytes(50), 1200, 1770, 7000, true);
    caption(this, QStringLiteral("大会名２"), 240, 2200);
    Text8 = textBox(this, sjis::TextLimit::bytes(50), 1200, 2170, 7000, true);
    caption(this, QStringLiteral("会場名"), 240, 2600);
    Text9 = textBox(this, sjis::TextLimit::bytes(50), 1200, 2570, 7000, true);
    caption(this, QStringLiteral("クラス名称"), 240, 3000, 2000);
    vaSpread2 = makeClassGrid(this);
    ui::setGeometryTwips(*vaSpread2, 240, 3300, 4000, 3000);
    caption(this, QStringLiteral("プールコンディション"), 4500, 3000, 2500);
    vaSpread1 = makePoolGrid(this);
    ui::setGeometryTwips(*vaSpread1, 4500, 3300, 6600, 3000);
    Label2 = hintLine(this, 240, 6500, 10900);
    Command1 = button(this, QStringLiteral("ｼｽﾃﾑﾃﾞｰﾀ読込(F1)"), 240, 7000, 1900);
    Command2 = button(this, QStringLiteral("前回設定データ読込(F2)"), 2240, 7000, 2300);
    Command5 = button(this, QStringLiteral("登  録(F5)"), 5400, 7000, 1600);
    Command6 = button(this, QStringLiteral("競技ﾃﾞｰﾀ出力(F6)"), 7100, 7000, 1900);
    Command10 = button(this, QStringLiteral("終  了(F10)"), 9500, 7000, 1600);
    ui::connect(Command1, &QPushButton::clicked, this, &JPNSet::Command1_Click);
    ui::connect(Command2, &QPushButton::clicked, this, &JPNSet::Command2_Click);
    ui::connect(Command5, &QPushButton::clicked, this, &JPNSet::Command5_Click);
    ui::connect(Command6, &QPushButton::clicked, this, &JPNSet::Command6_Click);
    ui::connect(Command7, &QPushButton::clicked, this, &JPNSet::Command7_Click);
    ui::connect(Command10, &QPushButton::clicked, this, &JPNSet::Command10_Click);
    // Splitting happens when editing of the code ends, not at each keystroke, so a half-typed code
    // never disturbs the parts. Setting Text1 from code does not emit this signal.
    ui::connect(Text1, &QLineEdit::editingFinished, this, &JPNSet::decomposeCode);
    setWayOut([this] { Command10_Click(); });
    // Enter moves on as Tab does from every control, and presses no button: the commands run
    // by their keys and clicks only.
    setEnterMovesLikeTab(true);
    // Only these controls change the hint line. vaSpread2 is not among them, so entering the class
    // grid leaves the previous hint standing.
    for (QWidget* w : std::initializer_list<QWidget*>{Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9,
                                                      Combo1, Combo2, Combo3, Combo4, Combo5, Combo6, vaSpread1})
        w->installEventFilter(this);

    SUB_FormCenter(this);
    Label1->setText(大会名取得());
    SUB_JpnComboSet();
    // The enabled state of the class grid doubles as the flag for class division: F1, F2 and
    // screenRecord all ask isEnabled() to decide whether classes are read, shown or stored.
    vaSpread2->setEnabled(クラス有無取得());
    Label2->setText(QStringLiteral("各項目を入力してください"));
    Text1->setFocus();
}

void JPNSet::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F1, [this] { Command1_Click(); });
    keys.bind(Qt::Key_F2, [this] { Command2_Click(); });
    keys.bind(Qt::Key_F5, [this] { Command5_Click(); });
    keys.bind(Qt::Key_F6, [this] { Command6_Click(); });
    keys.bind(Qt::Key_F10, [this] { Command10_Click(); });
}

// The hint line follows the focus; a text box gets its trailing blanks cut and is selected.
bool JPNSet::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        const std::pair<QObject*, const char*> hints[] = {
            {Text1, "大会コード７桁です。"},      {Text2, "西暦下２桁です。"},
            {Text3, "連番２桁です。"},            {Text4, "開催年度4桁です。"},
            {Text5, "開催年月日　9999/99/99 の形式で入力して下さい。"},
            {Text6, "大会日数２桁です。"},        {Text7, "大会名称全角２５文字です。"},
            {Text8, "大会名称全角２５文字です。"}, {Text9, "会場名全角２５文字です。"},
            {vaSpread1, "プールコンディションは２０設定まで登録できます。"},
        };
        // The default serves the combo boxes, which have no entry in the table above; a control
        // listed there replaces it.
        QString hint = QStringLiteral("選択して下さい。");
        for (const auto& [control, text] : hints)
            if (control == watched)
                hint = QString::fromUtf8(text);
        Label2->setText(hint);
        if (qobject_cast<QLineEdit*>(watched))
            SUB_TextRTrimSelect(static_cast<QWidget*>(watched));
    }
    // The event is passed on after the hint is set, so the control still receives its focus and
    // the base screen still does its own handling.
    return ui::Screen::eventFilter(watched, event);
}

// Fills the six lists and selects the first entry of each. Combo1 takes the federation bodies from
// the database and then three fixed entries, so codes 60, 70 and 80 can be chosen even when the
// table cannot be read.
void JPNSet::SUB_JpnComboSet()
{
    for (QComboBox* c : {Combo1, Combo2, Combo3, Combo4, Combo5, Combo6})
        c->clear();
    int bodies = 0;
    try {
        auto rs = swgene::gDB->openRecordset(QStringLiteral("SELECT * FROM 加盟団体 ORDER BY 加盟団体番号"),
                                             dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext(), ++bodies)
            SUB_AddItemData(Combo1, rs.field(QStringLiteral("加盟団体名称")).toString(),
                            rs.field(QStringLiteral("加盟団体番号")).toInt());
    } catch (const platform::Error&) {
        // A read that breaks off halfway counts as no bodies, so the warning below also appears
        // when some rows had already been added to the list.
        bodies = 0;
    }
    if (bodies < 1)
        warn(this, QStringLiteral("システムデータが読み込めません。"));
    fillCombo(Combo1, {{"ブロック大会　６０", 60}, {"全国大会　７０", 70}, {"国際大会　８０", 80}});
    fillCombo(Combo2, {{"学童", 1}, {"中学", 2}, {"高校", 3}, {"大学", 4}, {"実業団", 5}, {"ｼﾞｭﾆｱ", 6}, {"一般", 7}});
    fillCombo(Combo3, {{"長水路", 1}, {"短水路", 2}, {"その他", 0}});
    fillCombo(Combo4, {{"屋内", 1}, {"屋外", 2}, {"その他", 0}});
    fillCombo(Combo5, {{"両側", 1}, {"片側", 2}, {"その他", 0}});
    fillCombo(Combo6, {{"TAVEL", 1}, {"手動", 2}, {"その他", 0}});
    for (QComboBox* c : {Combo1, Combo2, Combo3, Combo4, Combo5, Combo6})
        c->setCurrentIndex(0);
}

// With keepCode the code, its parts and the timing system in Combo6 survive. F1 needs this because
// the database supplies none of them; F2 clears them too, since Games.Dat brings its own. The
// lists are only deselected here, never emptied.
void JPNSet::SUB_JpnSetClear(bool keepCode)
{
    if (!keepCode) {
        for (QLineEdit* t : {Text1, Text2, Text3})
            t->clear();
        for (QComboBox* c : {Combo1, Combo2, Combo6})
            c->setCurrentIndex(-1);
    }
    for (QLineEdit* t : {Text4, Text5, Text6, Text7, Text8, Text9})
        t->clear();
    for (QComboBox* c : {Combo3, Combo4, Combo5})
        c->setCurrentIndex(-1);
    vaSpread2->setRowCount(0);
    clearPoolGrid(vaSpread1);
}

void JPNSet::setClassRows(const std::vector<std::pair<int, QString>>& rows)
{
    vaSpread2->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        auto* number = new QTableWidgetItem(QString::number(rows[i].first));
        // The number is locked because screenRecord uses it as the index into classNames; only the
        // name beside it may be edited.
        number->setFlags(number->flags() & ~Qt::ItemIsEditable);
        vaSpread2->setItem(i, 0, number);
        vaSpread2->setItem(i, 1, new QTableWidgetItem(rows[i].second));
    }
}

// Text comes out of the record without its padding, and the lists are selected by stored number.
// Callers pass timingSystemToo as false when the record has no timing system of its own, which
// leaves the operator's choice in Combo6 alone.
void JPNSet::showRecord(const TGamesRecord& r, bool timingSystemToo)
{
    Text4->setText(r.year);
    Text5->setText(r.firstDay);
    Text6->setText(r.days);
    Text7->setText(sjis::withoutPadding(r.name1));
    Text8->setText(sjis::withoutPadding(r.name2));
    Text9->setText(sjis::withoutPadding(r.venue));
    SUB_ListDataSelect(Combo3, r.course);
    SUB_ListDataSelect(Combo4, r.facility);
    SUB_ListDataSelect(Combo5, r.timingSide);
    if (timingSystemToo)
        SUB_ListDataSelect(Combo6, r.timingSystem);
}

// Clearing comes before loading, so a failed load leaves empty fields instead of the previous
// meet's values. A database error and a nullopt result both end in the same warning, because data
// stays empty in either case.
void JPNSet::Command1_Click()
{
    Command1->setEnabled(false);
    SUB_JpnSetClear(true);
    std::optional<GamesSystemData> data;
    try {
        data = loadGamesSystemData(*swgene::gDB, vaSpread2->isEnabled());
    } catch (const platform::Error&) {
    }
    if (!data) {
        warn(this, QStringLiteral("システムデータが読み込めません。"));
    } else {
        showRecord(data->record, false);
        setClassRows(data->classes);
        // Rows with neither day nor time are skipped and keep the blank state left by the clearing
        // above. A reading outside the list of days still appears, as long as it has a time.
        for (int row = 0; row < 20; ++row)
            if (data->record.pool[row].day > 0 || !data->record.pool[row].time.isEmpty())
                setPoolRow(vaSpread1, row, data->record.pool[row], false);
    }
    Command1->setEnabled(true);
}

// The file sits in the folder of the open meet database, so reading, the overwrite question and
// writing all refer to the same meet's copy.
QString JPNSet::gamesDatPath() const
{
    return fs::resolvePath(QFileInfo(swgene::gSwimMdbPath).absolutePath() + QStringLiteral("/Games.Dat"));
}

void JPNSet::Command2_Click()
{
    Command2->setEnabled(false);
    SUB_JpnSetClear(false);
    QFile file(gamesDatPath());
    if (!file.exists()) {
        warn(this, QStringLiteral("報告用データファイル'Games.Dat'が、存在しません。\r\nご確認下さい。"), ui::MsgIcon::Information);
    } else {
        QString error;
        // If the file cannot be opened, readGamesDat is not called and error stays empty; the
        // fixed message with number 53 covers that case. A file that opens but is refused brings
        // its own text in error.
        const auto r = file.open(QIODevice::ReadOnly) ? readGamesDat(file.readAll(), error) : std::nullopt;
        if (!r) {
            warn(this, error.isEmpty() ? QStringLiteral("ファイルが見つかりません。 (53)") : error);
        } else {
            Text1->setText(r->code);
            showRecord(*r, true);
            std::vector<std::pair<int, QString>> classes;
            // Class number n is stored at index n - 1. Unused numbers are left out, so names at
            // indexes 0 and 4 give two grid rows, numbered 1 and 5. With class division off the
            // loop ends at once and the grid becomes empty.
            for (int n = 1; vaSpread2->isEnabled() && n <= 99; ++n)
                if (!r->classNames[n - 1].isEmpty())
                    classes.emplace_back(n, r->classNames[n - 1]);
            setClassRows(classes);
            for (int row = 0; row < 20; ++row)
                setPoolRow(vaSpread1, row, r->pool[row], true);
            // Needed because setText on Text1 does not emit editingFinished; without this call the
            // code would show while Combo1, Text2, Combo2 and Text3 stayed blank.
            decomposeCode();
        }
    }
    Command2->setEnabled(true);
}

// Builds the code from its parts. Year and serial number are taken as typed, without padding, so a
// missing digit yields a short code that registrationChecked later refuses. Without a body the
// code is left empty, and without a meet kind it stops after the year.
void JPNSet::Command7_Click()
{
    Text1->clear();
    if (Combo1->currentIndex() < 0)
        return;
    // Adding 100 and keeping the last two digits pads the body number: 5 becomes 105 and then
    // "05", while 60 becomes 160 and then "60". With year 24, kind 3 and serial 01 the full code
    // is "0524301".
    QString code = QString::number(FNC_ListItemData(Combo1) + 100).right(2) + Text2->text();
    if (Combo2->currentIndex() >= 0)
        code += QString::number(FNC_ListItemData(Combo2)) + Text3->text();
    Text1->setText(code);
}

// Splits a seven-byte code into body (bytes 1-2), year (3-4), kind (5) and serial (6-7): "0524301"
// gives 5, "24", 3 and "01". Any other length is ignored without a message, so the parts keep
// their values while the code is incomplete.
void JPNSet::decomposeCode()
{
    const QString code = Text1->text().trimmed();
    if (FNC_ByteLen(code) != 7)
        return;
    bool bodyOk = false, kindOk = false;
    const int body = FNC_ByteMid(code, 1, 2).toInt(&bodyOk);
    const int kind = FNC_ByteMid(code, 5, 1).toInt(&kindOk);
    // Both numbers are tested before any part is touched, so a code with letters in those places
    // clears Text1 but leaves the four parts as they were.
    if (!bodyOk || !kindOk) {
        ui::msgBox(QStringLiteral("型が一致しません。 (13)"), ui::MsgButtons::Ok, ui::MsgIcon::None, dberr::appTitle());
        Text1->clear();
        return;
    }
    SUB_ListDataSelect(Combo1, body);
    Text2->setText(FNC_ByteMid(code, 3, 2));
    SUB_ListDataSelect(Combo2, kind);
    Text3->setText(FNC_ByteMid(code, 6, 2));
}

// Reports the first failing item in table order and stops, so the operator sees one message at a
// time. The lists only need some selection; "その他" with its value 0 passes.
bool JPNSet::registrationChecked()
{
    const std::pair<bool, const char*> checks[] = {
        {FNC_ByteLen(Text1->text().trimmed()) != 7, "大会コードを正しくセットして下さい。"},
        {Combo3->currentIndex() < 0, "使用水路を設定して下さい。"},
        {Combo4->currentIndex() < 0, "会場施設を設定して下さい。"},
        {Combo5->currentIndex() < 0, "計時ｻｲﾄﾞを設定して下さい。"},
        {Combo6->currentIndex() < 0, "計時ｼｽﾃﾑを設定して下さい。"},
        {Text5->text().trimmed().isEmpty(), "開催年月日を入力して下さい。"},
        {Text4->text().trimmed().isEmpty(), "開催年度を入力して下さい。"},
        {Text6->text().trimmed().isEmpty(), "大会日数を入力して下さい。"},
        {Text7->text().trimmed().isEmpty(), "大会名１を入力して下さい。"},
    };
    for (const auto& [failed, message] : checks) {
        if (failed) {
            warn(this, QString::fromUtf8(message));
            return false;
        }
    }
    return true;
}

// Takes a snapshot of the controls and checks nothing but the class numbers: a row whose number is
// outside 1 to 99 is dropped, because classNames is indexed by number - 1. With the class grid
// disabled the names keep their defaults.
TGamesRecord JPNSet::screenRecord() const
{
    TGamesRecord r;
    r.code = Text1->text();
    r.course = comboValue(Combo3);
    r.name1 = Text7->text();
    r.name2 = Text8->text();
    r.venue = Text9->text();
    r.year = Text4->text();
    r.firstDay = Text5->text();
    r.days = Text6->text();
    r.facility = comboValue(Combo4);
    r.timingSide = comboValue(Combo5);
    r.timingSystem = comboValue(Combo6);
    for (int row = 0; vaSpread2->isEnabled() && row < vaSpread2->rowCount(); ++row) {
        const QTableWidgetItem* number = vaSpread2->item(row, 0);
        const QTableWidgetItem* name = vaSpread2->item(row, 1);
        const int n = number ? number->text().toInt() : 0;
        if (n >= 1 && n <= 99 && name)
            r.classNames[n - 1] = name->text().trimmed();
    }
    for (int row = 0; row < 20; ++row)
        r.pool[row] = poolRowOf(vaSpread1, row);
    return r;
}

void JPNSet::Command5_Click()
{
    Command5->setEnabled(false);
    const TGamesRecord record = screenRecord();
    // The refusal is worked out here but shown only after registrationChecked has passed, so a
    // missing entry is reported ahead of a badly formed one.
    const QString itemRefusal = gamesDatItemRefusal(record);
    const QString path = gamesDatPath();
    QString error;
    // The empty branch is deliberate in effect: registrationChecked has already shown its message,
    // and the chain must end there. Each later branch relies on the ones before it, so the
    // overwrite question appears only for a record that could be written.
    if (!registrationChecked()) {
    } else if (!itemRefusal.isEmpty()) {
        warn(this, itemRefusal);
    } else if (QFile::exists(path)
               && ui::msgBox(QStringLiteral("報告用データファイル'Games.Dat'は、既に存在しています。\r\n上書きします。よろしいですか？"),
                             ui::MsgButtons::OkCancel, ui::MsgIcon::Information, windowTitle())
                      != ui::MsgAnswer::Ok) {
        warn(this, QStringLiteral("処理を中断しました。"));
    } else if (!writeGamesDat(path, record, error)) {
        warn(this, error);
    } else {
        ui::msgBox(QStringLiteral("登録終了"), ui::MsgButtons::Ok, ui::MsgIcon::Information, windowTitle());
        // Set only after a successful write and never reset in this class, so later edits or loads
        // on the same screen keep F6 open.
        registered_ = true;
    }
    Command5->setEnabled(true);
}

void JPNSet::Command6_Click()
{
    if (!registered_) {
        ui::msgBox(QStringLiteral("大会情報の登録を行なって下さい。"), ui::MsgButtons::Ok, ui::MsgIcon::None, dberr::appTitle());
        return;
    }
    shell::openScreen(QStringLiteral("JPNOutput"), this);
}

void JPNSet::Command10_Click()
{
    unload();
}

} // namespace exchange
