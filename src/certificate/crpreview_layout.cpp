// The preview's layout editing frame: items ticked and moved by millimetres, fonts per item
// or for every ticked item, the print flags, and the layout stored into the decided one.

#include "certificate/crpreview.h"
#include "certificate/crs_globals.h"
#include "certificate/current_layout.h"
#include "certificate/layout_store.h"
#include "common/db_procedure.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/printer/font_mapping.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/text_box.h"
#include "platform/ui/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace crs {

namespace {

// The values index the messages in takeColumn, so both orders must match.
enum Column { FontName, Size, Bold, Italic };

// The position is the item's number in Check1 and in the arrays of gLayout. The first 18 items
// have a row of font, size and flag boxes; the last, 「殿」, has only a tick box and a position.
const char16_t* const kCaptions[] = {
    u"タイトル", u"大会回数", u"大会名前段", u"大会名後段", u"選手名", u"所属（選手名）", u"クラス（データ）",
    u"種目（データ）", u"順位（データ）", u"記録（データ）", u"クラス（項目名）", u"種目（項目名）", u"順位（項目名）",
    u"記録（項目名）", u"本文", u"日付", u"授与者肩書き", u"授与者名", u"「殿」"};

// The frame's columns (left edge and width, twips) and rows: one row per item under the
// headers, then the select buttons with the font for ticked items, then the moves and the save,
// all inside the frame's 6950 twips.
constexpr int kRowTop = 360;
constexpr int kRowHeight = 315;
// Each column begins 30 twips after the end of the one before: the ticks end at 60 + 1950 = 2010
// and the fonts start at 2040. The last column ends at 6860 + 1080 = 7940, inside the frame's
// width of 8000.
constexpr int kTickLeft = 60, kTickWidth = 1950;
constexpr int kFontLeft = 2040, kFontWidth = 1950;
constexpr int kSizeLeft = 4020, kSizeWidth = 750;
constexpr int kBoldLeft = 4800, kItalicLeft = 5830, kFlagWidth = 1000;
constexpr int kShowLeft = 6860, kShowWidth = 1080;
constexpr int kButtonHeight = 360;
// With 18 items this is 360 + 18 * 315 + 60 = 6090, the bottom row starts at 6090 + 360 + 60 =
// 6510, and its buttons end at 6870. One more item row of 315 would no longer fit the frame.
constexpr int kSelectRowTop = kRowTop + kLayoutItemCount * kRowHeight + 60;
constexpr int kBottomRowTop = kSelectRowTop + kButtonHeight + 60;

// Row 0 is the first item, so row 4 lies at 360 + 4 * 315 = 1620. An editable box is needed before
// lineEdit() can be used, as it is null otherwise.
QComboBox* box(QWidget* parent, int left, int row, int width, bool editable)
{
    auto* b = new QComboBox(parent);
    b->setEditable(editable);
    if (editable)
        ui::keepFieldText(b->lineEdit(), {});
    ui::setGeometryTwips(*b, left, kRowTop + row * kRowHeight, width, kRowHeight);
    return b;
}

QPushButton* frameButton(QWidget* parent, const QString& caption, int left, int top, int width = 900)
{
    auto* b = new QPushButton(caption, parent);
    ui::setGeometryTwips(*b, left, top, width, kButtonHeight);
    b->setAutoDefault(false);
    return b;
}

void say(const QString& text) { ui::msgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::None, appTitle()); }

// The box must already hold both entries, because findText gives -1 without them and the box would
// go blank. Selecting from code does not emit activated, so takeColumn can call this without being
// started again. True is also shown in bold type.
void setTrueFalse(QComboBox& b, bool on)
{
    // The entry itself, not only its text: the arrow keys then step from it.
    b.setCurrentIndex(b.findText(on ? QStringLiteral("True") : QStringLiteral("False")));
    QFont f = b.font();
    f.setBold(on);
    b.setFont(f);
}

} // namespace

void CRPreview::buildFrame()
{
    auto* frame = new QFrame(this);
    // QLabel derives from QFrame, so the selector colours the header labels too.
    frame->setStyleSheet(QStringLiteral("QFrame { background-color: #c0c0c0; }"));
    ui::setGeometryTwips(*frame, 6420, 0, 8000, 6950);
    const char* headers[] = {"FontName", "Size", "Bold", "Italic", "ShowOrNot"};
    const int headerLeft[] = {kFontLeft, kSizeLeft, kBoldLeft, kItalicLeft, kShowLeft};
    for (int i = 0; i < 5; ++i)
        (new QLabel(QString::fromUtf8(headers[i]), frame))->move(ui::twipsToPixels(headerLeft[i]), ui::twipsToPixels(60));
    for (int i = 0; i <= kHonorificItem; ++i) {
        Check1[size_t(i)] = new QCheckBox(QString::fromUtf16(kCaptions[i]), frame);
        ui::setGeometryTwips(*Check1[size_t(i)], kTickLeft, kRowTop + i * kRowHeight, kTickWidth, kRowHeight);
    }
    // 殿 shares the name's row, beside its tick box.
    ui::setGeometryTwips(*Check1[4], kTickLeft, kRowTop + 4 * kRowHeight, 1000, kRowHeight);
    // Replaces the place the loop gave, which at 360 + 18 * 315 = 6030 would run into the select
    // buttons at 6090. The name's tick now ends at 1060 and this one spans 1090 to 2010.
    ui::setGeometryTwips(*Check1[kHonorificItem], 1090, kRowTop + 4 * kRowHeight, kTickLeft + kTickWidth - 1090, kRowHeight);
    for (int i = 0; i < kLayoutItemCount; ++i) {
        const auto n = size_t(i);
        Combo1[n] = box(frame, kFontLeft, i, kFontWidth, true);
        Combo2[n] = box(frame, kSizeLeft, i, kSizeWidth, true);
        Combo4[n] = box(frame, kBoldLeft, i, kFlagWidth, true);
        Combo5[n] = box(frame, kItalicLeft, i, kFlagWidth, true);
        Schk[n] = new QCheckBox(frame);
        ui::setGeometryTwips(*Schk[n], kShowLeft, kRowTop + i * kRowHeight, kShowWidth, kRowHeight);
        // activated comes from the user's choice and not from values set by code, so filling the
        // frame in SUB_LayoutDisp does not write back to gLayout. The whole column is taken,
        // whichever of its boxes was used.
        ui::connect(Combo1[n], &QComboBox::activated, this, [this] { takeColumn(FontName); });
        ui::connect(Combo2[n], &QComboBox::activated, this, [this] { takeColumn(Size); });
        ui::connect(Combo4[n], &QComboBox::activated, this, [this] { takeColumn(Bold); });
        ui::connect(Combo5[n], &QComboBox::activated, this, [this] { takeColumn(Italic); });
        // toggled also fires when code changes the tick, so the captions follow the select
        // buttons.
        ui::connect(Schk[n], &QCheckBox::toggled, this, &CRPreview::showCaptions);
    }
    // Under the tick boxes, the font boxes and the show boxes.
    QPushButton* tickAll = frameButton(frame, QStringLiteral("全て選択"), kTickLeft, kSelectRowTop, 900);
    QPushButton* untickAll = frameButton(frame, QStringLiteral("全てはずす"), 990, kSelectRowTop, 1020);
    Combo3 = new QComboBox(frame);
    Combo3->setEditable(true);
    ui::keepFieldText(Combo3->lineEdit(), {});
    ui::setGeometryTwips(*Combo3, kFontLeft, kSelectRowTop, kFontWidth, kButtonHeight);
    QPushButton* cmdKettei = frameButton(frame, QStringLiteral("決定"), kFontLeft, kBottomRowTop, 900);
    QPushButton* showAll = frameButton(frame, QStringLiteral("全て選択"), 5260, kSelectRowTop, 900);
    QPushButton* showNone = frameButton(frame, QStringLiteral("全てはずす"), 6190, kSelectRowTop, 1020);
    QPushButton* cmdSorN = frameButton(frame, QStringLiteral("決定"), 7240, kSelectRowTop, 700);
    // Along the bottom: the moves, then the save.
    const char16_t* arrows[] = {u"←", u"↑", u"↓", u"→"};
    // In the order of the arrows above; each pair is what one click adds to x and y.
    const int steps[4][2] = {{1, 0}, {0, 1}, {0, -1}, {-1, 0}};
    for (int i = 0; i < 4; ++i) {
        moveButtons_[size_t(i)] = frameButton(frame, QString::fromUtf16(arrows[i]), kTickLeft + i * 480, kBottomRowTop, 450);
        // The steps are copied into the handler, because the local array is gone when a button is
        // clicked.
        ui::connect(moveButtons_[size_t(i)], &QPushButton::clicked, this,
                [this, dx = steps[i][0], dy = steps[i][1]] { moveTicked(dx, dy); });
    }
    QPushButton* save = frameButton(frame, QStringLiteral("レイアウト保存(&F1)"), 5540, kBottomRowTop, 2400);
    ui::connect(cmdKettei, &QPushButton::clicked, this, &CRPreview::fontForTicked);
    ui::connect(tickAll, &QPushButton::clicked, this, [this] { for (QCheckBox* c : Check1) c->setChecked(true); });
    ui::connect(untickAll, &QPushButton::clicked, this, [this] { for (QCheckBox* c : Check1) c->setChecked(false); });
    // Changes the tick boxes alone; the flags reach gLayout and the database in decideShowFlags.
    ui::connect(showAll, &QPushButton::clicked, this, [this] { for (QCheckBox* c : Schk) c->setChecked(true); });
    ui::connect(showNone, &QPushButton::clicked, this, [this] { for (QCheckBox* c : Schk) c->setChecked(false); });
    ui::connect(cmdSorN, &QPushButton::clicked, this, &CRPreview::decideShowFlags);
    ui::connect(save, &QPushButton::clicked, this, &CRPreview::saveLayout);
}

// Fills the lists by appending, so it runs once per window, and before SUB_LayoutDisp, which
// selects True and False among these entries. The boxes are editable, so a size outside 1 to 100
// can still be typed.
void CRPreview::SUB_FontComboSet()
{
    const QStringList fonts = printer::printerFontNames();
    QStringList sizes;
    for (int s = 1; s <= 100; ++s)
        sizes << QString::number(s);
    const QStringList trueFalse = {QStringLiteral("True"), QStringLiteral("False")};
    for (int i = 0; i < kLayoutItemCount; ++i) {
        const auto n = size_t(i);
        Combo1[n]->addItems(fonts);
        Combo2[n]->addItems(sizes);
        Combo4[n]->addItems(trueFalse);
        Combo5[n]->addItems(trueFalse);
        setTrueFalse(*Combo4[n], false);
        setTrueFalse(*Combo5[n], false);
    }
    Combo3->addItems(fonts);
    // Filling an empty box selects its first entry. Clearing that leaves the text empty, and
    // fontForTicked then does nothing until a font is chosen.
    Combo3->setCurrentIndex(-1);
}

void CRPreview::SUB_LayoutDisp()
{
    for (int i = 0; i < kLayoutItemCount; ++i) {
        const auto n = size_t(i);
        // On an editable box this sets the text even when the list lacks it, so a stored font the
        // printer does not offer is still shown.
        Combo1[n]->setCurrentText(gLayout.fontName[n]);
        Combo2[n]->setCurrentText(QString::number(gLayout.fontSize[n]));
        setTrueFalse(*Combo4[n], gLayout.bold[n]);
        setTrueFalse(*Combo5[n], gLayout.italic[n]);
        // The stored flag is inverted: 0 means the item is shown, anything else that it is not.
        Schk[n]->setChecked(gLayout.showOrNot[n] == 0);
    }
    // toggled does not fire for a box whose state stays the same. On the first load, boxes that
    // remain unticked would otherwise have no caption at all.
    showCaptions();
}

void CRPreview::showCaptions()
{
    for (QCheckBox* c : Schk)
        c->setText(c->isChecked() ? QStringLiteral("ON") : QStringLiteral("OFF"));
}

// Works in two passes: all 18 boxes of the column are checked first, and only a complete column is
// written. One bad box therefore leaves gLayout unchanged, while text typed earlier in other boxes
// of the column is taken along.
void CRPreview::takeColumn(int column)
{
    const auto& boxes = column == FontName ? Combo1 : column == Size ? Combo2 : column == Bold ? Combo4 : Combo5;
    bool complete = true;
    for (const QComboBox* b : boxes) {
        const QString t = b->currentText().trimmed();
        const bool trueFalse = t == QStringLiteral("True") || t == QStringLiteral("False");
        bool number = false;
        // Fails for text that is no whole number or does not fit a short, so "12.5" and "40000"
        // both bring up the size message.
        t.toShort(&number);
        complete = complete && !t.isEmpty() && (column == FontName || (column == Size ? number : trueFalse));
    }
    if (!complete) {
        const QString missing[] = {QStringLiteral("FontNameが抜けているところがあります。"),
                                   QStringLiteral("フォントサイズが抜けているところがあります。"),
                                   QStringLiteral("          [Bold]\r\nChoose ,True or False"),
                                   QStringLiteral("          [Italic]\r\nChoose ,True or False")};
        say(missing[column]);
        return;
    }
    for (int i = 0; i < kLayoutItemCount; ++i) {
        const auto n = size_t(i);
        const QString t = boxes[n]->currentText().trimmed();
        // The name is stored exactly as shown; trimming serves only the check for an empty box.
        if (column == FontName)
            gLayout.fontName[n] = boxes[n]->currentText();
        else if (column == Size)
            gLayout.fontSize[n] = t.toShort();
        else {
            bool& flag = column == Bold ? gLayout.bold[n] : gLayout.italic[n];
            flag = t == QStringLiteral("True");
            // Typed text is turned into the selected entry, and the bold type follows the new
            // value.
            setTrueFalse(*boxes[n], flag);
        }
    }
    redraw();
}

// Changes gLayout in memory until saveLayout stores it. 「殿」 has no font of its own: its tick
// satisfies the check for a selection, but the loop ends before it.
void CRPreview::fontForTicked()
{
    const QString font = Combo3->currentText();
    if (font.isEmpty())
        return;
    if (std::none_of(Check1.begin(), Check1.end(), [](const QCheckBox* c) { return c->isChecked(); })) {
        say(QStringLiteral("項目は1つ以上選択して下さい。"));
        return;
    }
    for (int i = 0; i < kLayoutItemCount; ++i) {
        if (!Check1[size_t(i)]->isChecked())
            continue;
        gLayout.fontName[size_t(i)] = font;
        Combo1[size_t(i)]->setCurrentText(font);
    }
    redraw();
}

void CRPreview::moveTicked(int dx, int dy)
{
    // Runs one item further than the font loops, because 「殿」 has its own position.
    for (int i = 0; i <= kHonorificItem; ++i) {
        if (!Check1[size_t(i)]->isChecked())
            continue;
        gLayout.x[size_t(i)] = short(gLayout.x[size_t(i)] + dx);
        gLayout.y[size_t(i)] = short(gLayout.y[size_t(i)] + dy);
    }
    redraw();
}

// Unlike fonts and positions, these flags are stored at once, under gSaveNo, which is the layout
// last clicked in the list if one is being tried.
void CRPreview::decideShowFlags()
{
    for (int i = 0; i < kLayoutItemCount; ++i)
        gLayout.showOrNot[size_t(i)] = Schk[size_t(i)]->isChecked() ? 0 : 1;
    DbProcedure proc(QStringLiteral("プレビュー"), DbProcedure::Kind::Editor);
    proc.run([] { storeShowFlags(*swgene::gPrintDB, gSaveNo, gLayout); });
    redraw();
}

void CRPreview::saveLayout()
{
    DbProcedure proc(QStringLiteral("レイアウト保存"), DbProcedure::Kind::Editor);
    proc.run([] {
        dao::Database& db = *swgene::gPrintDB;
        // Switches the target to the decided layout before anything is stored. If 2 is decided and
        // 5 was clicked in the list, the values now in gLayout go into 2, and 5 keeps what it has.
        gSaveNo = decidedLayout(db);
        const dao::Recordset name = db.openRecordset(QStringLiteral("SELECT savename FROM 保存名 WHERE SaveNumber = ?"),
                                                     dao::RecordsetType::Snapshot, 0, {gSaveNo});
        // A number without a row in the name table has no layout to store into, so the user is
        // told to decide one first and nothing is written.
        if (name.eof()) {
            say(QStringLiteral("現在の表示は、デフォルトです。レイアウトの保存のためには、基本設定で、内容を決定してください。"));
            return;
        }
        const QString question = name.field(0).toString() + QStringLiteral("のレイアウトを現在表示されているものに決定します。\r\n")
                                 + QStringLiteral("             よろしいですか？");
        if (ui::msgBox(question, ui::MsgButtons::YesNo, ui::MsgIcon::Information, appTitle()) != ui::MsgAnswer::Yes)
            return;
        SUB_LayoutHozon(db, gSaveNo, gLayout);
        ui::msgBox(QStringLiteral("保存しました。"), ui::MsgButtons::Ok, ui::MsgIcon::Information, appTitle());
    });
}

} // namespace crs
