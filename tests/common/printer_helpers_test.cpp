/*
 * Checks the printing helpers by the drawing operations they leave on a recording surface instead
 * of a real printer. The fixture's printer draws on a surface that the test also holds, so a test
 * calls a helper and then looks at the last operation and at the state the printer is left in. The
 * choice of fonts is tested apart, mostly on given lists of face names.
 */
#include "common/printer_helpers.h"

#include "platform/printer/recording_surface.h"

#include "gui_app.h"

#include <gtest/gtest.h>

using namespace printer;

namespace {

// The surface is declared before the printer because the printer's initialiser uses it. last() may
// be called only after something was drawn, since back() on an empty list is undefined.
class PrinterHelpersTest : public ::testing::Test {
protected:
    void SetUp() override { guiApp(); }
    std::shared_ptr<RecordingSurface> surface = std::make_shared<RecordingSurface>();
    Printer prt{surface};
    const DrawOp& last() const { return surface->ops().back(); }
};

TEST_F(PrinterHelpersTest, LineLeavesCharacterScaleThinPenAndOnePointFont)
{
    // All three settings start away from the values expected below, so the checks show what the
    // call itself changes.
    prt.setScaleMode(ScaleMode::Millimetres);
    prt.setDrawWidth(5);
    prt.setFontSize(12);
    SUB_PrtLine(prt, 1, 1, 5, 5, 3);
    EXPECT_EQ(prt.scaleMode(), ScaleMode::Characters);
    EXPECT_EQ(prt.drawWidth(), 1);
    EXPECT_EQ(prt.fontSize(), 1);
    EXPECT_EQ(last().widthDots, 3) << "figures are drawn with the thick pen";
}

TEST_F(PrinterHelpersTest, EachKindDrawsItsFigureInCharacterCells)
{
    struct Case {
        int kind;
        DrawOp::Kind drawn;
        QPointF from, to; // twips
        QColor color;
    };
    const QColor black(Qt::black), white(255, 255, 255);
    // A character cell is 120 by 240 twips: x 3 and 92 become 360 and 11040, y 0.6 and 64.5 become
    // 144 and 15480. Kind 4 leaves x2 unused, and 9 gives the slanted line between both points.
    const Case cases[] = {
        {1, DrawOp::Kind::Box, {360, 144}, {11040, 15480}, black},
        {2, DrawOp::Kind::FilledBox, {360, 144}, {11040, 15480}, black},
        {3, DrawOp::Kind::Line, {360, 144}, {11040, 144}, black}, // y2 not used
        {4, DrawOp::Kind::Line, {360, 144}, {360, 15480}, black},
        {5, DrawOp::Kind::Box, {360, 144}, {11040, 15480}, white},
        {9, DrawOp::Kind::Line, {360, 144}, {11040, 15480}, black},
    };
    for (const Case& c : cases) {
        SUB_PrtLine(prt, 3, 0.6, 92, 64.5, c.kind);
        EXPECT_EQ(last().kind, c.drawn) << "kind " << c.kind;
        EXPECT_NEAR(last().from.x(), c.from.x(), 1e-6) << "kind " << c.kind;
        EXPECT_NEAR(last().from.y(), c.from.y(), 1e-6) << "kind " << c.kind;
        EXPECT_NEAR(last().to.x(), c.to.x(), 1e-6) << "kind " << c.kind;
        EXPECT_NEAR(last().to.y(), c.to.y(), 1e-6) << "kind " << c.kind;
        EXPECT_EQ(last().color, c.color) << "kind " << c.kind;
    }
}

TEST_F(PrinterHelpersTest, TextIsPlacedAtTheCellAndEndsItsLine)
{
    prt.setScaleMode(ScaleMode::Characters);
    SUB_PrtText(prt, 4, 7, 10, QStringLiteral("１組"));
    EXPECT_EQ(last().text, QStringLiteral("１組"));
    EXPECT_EQ(last().from, QPointF(480, 1680));
    EXPECT_EQ(last().font.size, 10);
    EXPECT_EQ(prt.currentX(), 0);
    EXPECT_GT(prt.currentY(), 7);
    // The even neighbour of 2.5 lies below it, those of 3.5 and 9.5 above, which tells this
    // rounding from rounding halves up.
    SUB_PrtPosSet(prt, 2.5, 3.5, 9.5); // whole numbers, halves to even
    EXPECT_EQ(prt.currentX(), 2);
    EXPECT_EQ(prt.currentY(), 4);
    EXPECT_EQ(prt.fontSize(), 10);
}

TEST(PrtFontGet, PicksTheFirstFixedHorizontalFaceOfEachKind)
{
    QString gothic, mincho;
    // A leading @ marks a vertical face and Ｐ a proportional one, so the fourth name is the first
    // that fits; the fifth comes too late.
    SUB_PrtFontGet(gothic, mincho,
                   {QStringLiteral("@ＭＳ ゴシック"), QStringLiteral("ＭＳ Ｐゴシック"),
                    QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("ＭＳ ゴシック"), QStringLiteral("ＭＳ ｺﾞｼｯｸ")});
    EXPECT_EQ(gothic, QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(mincho, QString()) << "only a proportional mincho face";

    // Half-width katakana also counts as gothic, and a full-width ＠ rules a face out just as the
    // narrow one does.
    SUB_PrtFontGet(gothic, mincho, {QStringLiteral("HG ｺﾞｼｯｸ"), QStringLiteral("＠ＭＳ 明朝")});
    EXPECT_EQ(gothic, QStringLiteral("HG ｺﾞｼｯｸ"));
    EXPECT_EQ(mincho, QString());

    SUB_PrtFontGet(gothic, mincho); // the program's own font list
    EXPECT_EQ(gothic, QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(mincho, QStringLiteral("ＭＳ 明朝"));
}

} // namespace
