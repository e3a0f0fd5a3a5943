/*
 * Builds the print settings window and moves one layout's settings between its widgets and a
 * PrintSettings value; the work behind the buttons is in crs210_actions.cpp. A key press in a
 * field sets DataMan, and the next text change turns that into DataChg through SUB_CmdBtnTrue,
 * while filling_ keeps the meet box and the list quiet as they are refilled. openSettingsScreen is
 * the way in: it raises a screen that is already open, or else parents one to the main window,
 * places it, fills it with load and shows it, in that order.
 */
#include "certificate/crs210.h"

#include "certificate/crs00.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/text_box.h"
#include "platform/ui/twips.h"
#include "platform/ui/wrapped_line_box.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace crs {

namespace {

QString askWithInputBox(const QString& prompt, const QString& title)
{
    // The argument order turns round here: askText takes the prompt first, ui::askText the title
    // first.
    return ui::askText(title, prompt);
}

// A box's face as the layout names it; the program's face mapping draws it with the installed
// family that stands for it.
QFont layoutFont(const QString& face, double points)
{
    QFont font(face);
    font.setPointSizeF(points);
    return font;
}

const QString kGothic = QStringLiteral("ＭＳ ゴシック");
const QString kProportionalGothic = QStringLiteral("ＭＳ Ｐゴシック");

QLabel* label(QWidget* parent, const QString& text, int left, int top, int width)
{
    auto* l = new QLabel(text, parent);
    ui::setGeometryTwips(*l, left, top, width, 300);
    return l;
}

} // namespace

CRS210::CRS210(QWidget* parent) : ui::Screen(parent)
{
    askText = askWithInputBox;
    buildControls();
    setWayOut([this] { closeScreen(); });
    // Enter goes on to the next control as Tab does wherever it is pressed, on a button too.
    setEnterMovesLikeTab(true);
}

// The fields come before the connections because buildFields creates SHEET_COMBO, which is
// connected at the end.
void CRS210::buildControls()
{
    setWindowTitle(QStringLiteral("賞状印刷設定"));
    setFixedSizeTwips(10485, 8985);
    label(this, QStringLiteral("保存されている表示内容"), 120, 120, 3600);
    Cmb_R = new QComboBox(this);
    ui::setGeometryTwips(*Cmb_R, 120, 420, 3600, 330);
    List1 = new QListWidget(this);
    ui::setGeometryTwips(*List1, 120, 810, 3600, 2700);
    buildFields();
    buildButtons();
    // SUB_TaikaiComboSet sets filling_ while it adds the meets, so the list is read once for the
    // meet finally selected and not for each step of the filling.
    ui::connect(Cmb_R, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            SUB_HozonListSet();
    });
    ui::connect(List1, &QListWidget::currentRowChanged, this, [this] {
        if (!filling_)
            listClicked();
    });
    // A paper can be picked with the mouse, without a key press in a watched field, so the handler
    // sets DataMan itself. Filling the box in load comes through here too, which is one reason
    // load clears both flags at its end.
    ui::connect(SHEET_COMBO, &QComboBox::currentIndexChanged, this, [this] {
        DataMan = true;
        SUB_CmdBtnTrue();
    });
}

void CRS210::buildFields()
{
    auto* places = new QGroupBox(QStringLiteral("       対象（～位まで）"), this);
    ui::setGeometryTwips(*places, 120, 4200, 3600, 2900);
    const char16_t* rankLabels[] = {u"予 選", u"タイム決勝", u"決勝・Ａ決勝", u"Ｂ決勝"};
    const char* colours[] = {"#ffff80", "#80ffff", "#ffff00", "#80ffff"};
    // Rows stand 600 twips apart: the last box (i = 3) starts at 330 + 1800 = 2130 and ends at
    // 2490, inside the group's 2900. The index i is also the index into PrintSettings::ranks, so
    // the order of the labels fixes which limit is stored where.
    for (int i = 0; i < 4; ++i) {
        QLabel* l = label(places, QString::fromUtf16(rankLabels[i]), 240, 360 + i * 600, 1800);
        l->setStyleSheet(QStringLiteral("background-color: %1;").arg(QString::fromUtf8(colours[i])));
        auto* box = new QLineEdit(places);
        box->setFont(layoutFont(kGothic, 9.75));
        box->setFrame(false);
        box->setAlignment(Qt::AlignRight);
        ui::keepFieldText(box, sjis::TextLimit::characters(4));
        // The pattern matches an empty box as well, so emptiness is left to ranksFilled. Four
        // typed digits reach 9999 at most, which fits the short that rankLimits converts to.
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
        ui::setGeometryTwips(*box, 2160, 330 + i * 600, 1000, 360);
        ranks_[size_t(i)] = box;
    }
    // The box stands under its label, as wide as the column: "Ａ４Small、210x297mm" is its
    // longest item.
    label(this, QStringLiteral("用紙サイズ"), 120, 7260, 1200);
    SHEET_COMBO = new QComboBox(this);
    SHEET_COMBO->setFont(layoutFont(kGothic, 11.25));
    ui::setGeometryTwips(*SHEET_COMBO, 120, 7560, 3600, 375);

    auto* wording = new QGroupBox(QStringLiteral("  文章"), this);
    ui::setGeometryTwips(*wording, 3960, 120, 6360, 7800);
    // A one-line box is as tall as a line of its 14.25-point face needs here; a taller box
    // wraps its text (大会名前段 two lines; 文 three, then it scrolls).
    constexpr int oneLine = 435;
    struct Field {
        const char16_t* label;
        int bytes;
        // A reference, so a row must name a string that outlives the table, as the two constants
        // above do.
        const QString& face;
        int height; // twips
    };
    // One row for each entry of texts_, in the order of PrintSettings::texts; the loop below runs
    // over texts_.size(), so both must grow together. The limits count Shift-JIS bytes, two for a
    // full-width character: 18 bytes hold nine of them.
    const Field fields[] = {{u"タイトル", 18, kGothic, oneLine},           {u"大会回数", 48, kProportionalGothic, oneLine},
                            {u"大会名前段", 48, kProportionalGothic, 840},   {u"大会名後段", 48, kProportionalGothic, oneLine},
                            {u"文", 200, kGothic, 1410},                  {u"日付", 35, kGothic, oneLine},
                            {u"授与者肩書き", 35, kGothic, oneLine},       {u"授与者", 18, kGothic, oneLine}};
    // Each field takes 270 for its label, its own height and a gap of 60, so the second label
    // stands at 300 + 270 + 435 + 60 = 1065. After all eight, top is 7800, the height of the
    // group: a further or taller field needs a taller group.
    int top = 300;
    for (size_t i = 0; i < texts_.size(); ++i) {
        label(wording, QString::fromUtf16(fields[i].label), 180, top, 3000);
        const auto limit = sjis::TextLimit::bytes(fields[i].bytes);
        // The height alone picks the widget class; fieldText and setFieldText find out by a cast
        // which of the two they have.
        if (fields[i].height > oneLine) {
            auto* box = new ui::WrappedLineBox(wording);
            box->setLimit(limit);
            ui::connect(box, &QPlainTextEdit::textChanged, this, &CRS210::SUB_CmdBtnTrue);
            texts_[i] = box;
        } else {
            auto* box = new ui::TextBox(limit, wording);
            ui::connect(box, &QLineEdit::textChanged, this, &CRS210::SUB_CmdBtnTrue);
            texts_[i] = box;
        }
        texts_[i]->setFont(layoutFont(fields[i].face, 14.25));
        ui::setGeometryTwips(*texts_[i], 180, top + 270, 6000, fields[i].height);
        // The filter lets eventFilter see the keys typed here, without which a typed change would
        // not count as one.
        texts_[i]->installEventFilter(this);
        top += 270 + fields[i].height + 60;
    }
    for (QLineEdit* box : ranks_) {
        box->installEventFilter(this);
        ui::connect(box, &QLineEdit::textChanged, this, &CRS210::SUB_CmdBtnTrue);
    }
    // The places, then the wording from タイトル down, then the paper size.
    QWidget* previous = ranks_[0];
    // setTabOrder links one pair at a time, so each control has to be the first of the next pair.
    // Enter follows the same chain, since it moves like Tab on this screen.
    for (QWidget* next : std::initializer_list<QWidget*>{ranks_[1], ranks_[2], ranks_[3], texts_[0], texts_[1], texts_[2], texts_[3],
                                                         texts_[4], texts_[5], texts_[6], texts_[7], SHEET_COMBO}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

QString CRS210::fieldText(int i) const
{
    if (const auto* line = qobject_cast<const QLineEdit*>(texts_[size_t(i)]))
        return line->text();
    // Whatever is not a QLineEdit is a WrappedLineBox, because buildFields puts nothing else into
    // texts_; a third kind of box would make this cast invalid.
    return static_cast<const ui::WrappedLineBox*>(texts_[size_t(i)])->text();
}

// Setting a text fires textChanged as typing does; SUB_CmdBtnTrue ignores it as long as DataMan is
// false.
void CRS210::setFieldText(int i, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(texts_[size_t(i)]))
        line->setText(text);
    else
        static_cast<ui::WrappedLineBox*>(texts_[size_t(i)])->setText(text);
}

void CRS210::buildButtons()
{
    auto make = [this](const QString& caption, int left, int top, int width) {
        auto* b = new QPushButton(caption, this);
        ui::setGeometryTwips(*b, left, top, width, 450);
        // In a dialog Qt lets an auto-default button take the Enter key, which here has to move to
        // the next control.
        b->setAutoDefault(false);
        return b;
    };
    SSDelete = make(QStringLiteral("削除"), 120, 3600, 1700);
    SSCommand5 = make(QStringLiteral("名前の変更"), 2020, 3600, 1700);
    SSCommand1 = make(QStringLiteral("新規(&F5)"), 3960, 8040, 1400);
    SSCommand4 = make(QStringLiteral("変更(&F6)"), 5500, 8040, 1400);
    SSCommand2 = make(QStringLiteral("決定(&F9)"), 7040, 8040, 1400);
    SSCommand3 = make(QStringLiteral("閉じる(&F10)"), 8580, 8040, 1400);
    ui::connect(SSCommand1, &QPushButton::clicked, this, &CRS210::registerNew);
    ui::connect(SSCommand4, &QPushButton::clicked, this, &CRS210::change);
    ui::connect(SSCommand2, &QPushButton::clicked, this, &CRS210::decide);
    ui::connect(SSCommand3, &QPushButton::clicked, this, &CRS210::closeScreen);
    // Delete and rename have no key in bindKeys, so disabling their buttons is enough to shut them
    // off.
    ui::connect(SSDelete, &QPushButton::clicked, this, &CRS210::remove);
    ui::connect(SSCommand5, &QPushButton::clicked, this, &CRS210::rename);
}

void CRS210::bindKeys(ui::KeyCommands& keys)
{
    // F6 and F9 act whether or not their buttons are enabled.
    keys.bind(Qt::Key_F5, [this] { registerNew(); });
    // change and decide look for a selected line themselves, since the key does not ask the
    // button.
    keys.bind(Qt::Key_F6, [this] { change(); });
    keys.bind(Qt::Key_F9, [this] { decide(); });
    keys.bind(Qt::Key_F10, [this] { closeScreen(); });
    keys.bind(Qt::Key_Escape, [this] { closeScreen(); });
}

// Only notes the key and passes the event on, so typing works as usual. A key that alters no text,
// such as an arrow, leaves DataMan set until the next change uses it up.
bool CRS210::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        DataMan = true;
    return ui::Screen::eventFilter(watched, event);
}

// Typing 5 into a rank box runs eventFilter first (DataMan true), then textChanged arrives here:
// DataChg becomes true and DataMan false again. DataChg stays set until load or a successful
// registerNew clears it.
void CRS210::SUB_CmdBtnTrue()
{
    if (!DataMan)
        return;
    DataChg = true;
    DataMan = false;
    SSCommand1->setEnabled(true);
}

// Takes the fields as they stand, unchecked: empty or unconvertible ranks are found later by
// ranksFilled and rankLimits. The paper is kept by its text, not its position in the box.
PrintSettings CRS210::shownSettings() const
{
    PrintSettings s;
    for (size_t i = 0; i < ranks_.size(); ++i)
        s.ranks[i] = ranks_[i]->text();
    for (size_t i = 0; i < texts_.size(); ++i)
        s.texts[i] = fieldText(int(i));
    s.paper = SHEET_COMBO->currentText();
    return s;
}

// A paper that is not in the box gives index -1 from findText, which leaves the box with no
// selection.
void CRS210::showSettings(const PrintSettings& settings)
{
    for (size_t i = 0; i < ranks_.size(); ++i)
        ranks_[i]->setText(settings.ranks[i]);
    for (size_t i = 0; i < texts_.size(); ++i)
        setFieldText(int(i), settings.texts[i]);
    // Showing the paper is a selection in the paper box: it marks the settings changed.
    SHEET_COMBO->setCurrentIndex(SHEET_COMBO->findText(settings.paper));
    // The paper box signals only when its index really changes, so the mark is set here as well
    // for a layout with the same paper. DataChg is therefore true after each showing, and a caller
    // that wants it clear must reset it afterwards.
    DataMan = true;
    SUB_CmdBtnTrue();
}

// 新規 and 閉じる are left out because they need no stored layout; listClicked turns these four off for
// a line numbered 0.
void CRS210::setLayoutButtons(bool on)
{
    for (QPushButton* b : {SSDelete, SSCommand5, SSCommand4, SSCommand2})
        b->setEnabled(on);
}

void CRS210::closeScreen() { unload(); }

void openSettingsScreen(CRS00& mainWindow)
{
    // load appends to the paper and meet boxes without clearing them, so an open screen is only
    // brought forward and not loaded again.
    if (CRS210* open = ui::forms::findLoaded<CRS210>()) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto& screen = ui::forms::instance<CRS210>();
    // Passing the flags on keeps the screen a window of its own; setParent without them would turn
    // it into a child widget inside the main window. It also hides the widget, so it has to come
    // before showModeless.
    screen.setParent(&mainWindow, screen.windowFlags());
    mainWindow.placeInClientArea(screen);
    screen.load();
    screen.showModeless();
}

} // namespace crs
