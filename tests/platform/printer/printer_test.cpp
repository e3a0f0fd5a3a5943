/*
 * Checks what Printer sends to its surface and where it leaves the print position, using a
 * RecordingSurface that keeps each drawing operation in a list. The first print adds a BeginDoc
 * before its own operation, so in a fresh document the drawn items start at index 1. Positions in
 * the list are in twips whatever scale the printer is set to. Expected widths and font families
 * depend on the IPA fonts being installed.
 */
#include "platform/printer/font_mapping.h"
#include "platform/printer/printer.h"
#include "platform/printer/recording_surface.h"

#include "gui_app.h"

#include <QFontInfo>

#include <gtest/gtest.h>

using namespace printer;

namespace {

class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        guiApp();
        installFontSubstitutions();
    }
    // Declared before prt because members are initialised in this order and prt is built from it.
    // Both exist before SetUp() runs.
    std::shared_ptr<RecordingSurface> surface = std::make_shared<RecordingSurface>();
    Printer prt{surface};
};

TEST_F(PrinterTest, RequestedFacesDrawWithTheInstalledIpaFaces)
{
    const std::pair<const char*, const char*> cases[] = {
        {"ＭＳ ゴシック", "IPAGothic"},
        {"ＭＳ 明朝", "IPAMincho"},
        {"ＭＳ Ｐゴシック", "IPAPGothic"},
        {"ＭＳ Ｐ明朝", "IPAPMincho"},
    };
    for (const auto& [requested, installed] : cases) {
        // QFont keeps the name asked for; QFontInfo tells which face is really used, and that is
        // where the substitution shows.
        QFont font(QString::fromUtf8(requested));
        EXPECT_EQ(QFontInfo(font).family(), QString::fromUtf8(installed)) << requested;
    }
}

TEST_F(PrinterTest, CharacterScaleIs120By240Twips)
{
    prt.setScaleMode(ScaleMode::Characters);
    prt.setCurrentX(3);
    prt.setCurrentY(2);
    prt.setFontName(QStringLiteral("ＭＳ 明朝"));
    prt.setFontSize(10);
    // Leaves the position behind the text: two characters of 100 twips are 200 / 120 = 1.67
    // columns, so X goes from 3 to about 4.67.
    prt.printOn(QStringLiteral("AB"));
    // A half-width character of a fixed-pitch face is half the point size wide: 100 twips at 10 pt.
    EXPECT_NEAR(prt.currentX(), 3 + 200.0 / 120, 0.01);
    ASSERT_EQ(surface->ops().size(), 2u);
    // Column 3 and row 2 in twips: 3 x 120 = 360 and 2 x 240 = 480.
    EXPECT_EQ(surface->ops()[1].from, QPointF(360, 480));

    prt.setScaleMode(ScaleMode::Twips);
    EXPECT_NEAR(prt.currentY(), 480, 1e-9) << "the position stays put when the scale changes";
    prt.setScaleMode(ScaleMode::Millimetres);
    prt.setCurrentX(10);
    prt.setScaleMode(ScaleMode::Twips);
    // 10 mm / 25.4 x 1440 = 566.93 twips.
    EXPECT_NEAR(prt.currentX(), 566.93, 0.01);
}

TEST_F(PrinterTest, PrintEndsTheLineAndContinuedPrintStaysOnIt)
{
    prt.setCurrentX(500);
    // The line break splits the text into two operations. Only the first starts at 500; the second
    // starts at the left edge, one line height down.
    prt.print(QStringLiteral("一行目\n二行目"));
    const double lineHeight = prt.textHeight();
    EXPECT_EQ(prt.currentX(), 0);
    EXPECT_NEAR(prt.currentY(), 2 * lineHeight, 1e-9);
    ASSERT_EQ(surface->ops().size(), 3u);
    EXPECT_EQ(surface->ops()[1].from, QPointF(500, 0));
    EXPECT_EQ(surface->ops()[2].from, QPointF(0, lineHeight));
    EXPECT_NEAR(prt.textHeight(QStringLiteral("a\nb")), 2 * lineHeight, 1e-9);
}

TEST_F(PrinterTest, FittedTextIsCondensedOnlyWhereItIsWiderThanItsField)
{
    const QString name = QStringLiteral("長谷川左衛門之助藤原朝臣清麻呂"); // 30 bytes
    struct Case {
        int fieldBytes;
        bool condensed;
    } cases[] = {{30, false}, {40, false}, {29, true}, {16, true}, {10, true}};
    for (const Case& c : cases) {
        // Empties the list but not the printer's state: the document stays open, so later rounds
        // record no new BeginDoc. The text is therefore taken from the back of the list.
        surface->clear();
        // The previous round left X behind its field, so it is set again for each case.
        prt.setCurrentX(500);
        // The field is as wide as that many half-width spaces. The 15 full-width characters of the
        // name take 30 of them, so 30 just fits and 29 is the first width that needs condensing.
        const double field = prt.textWidth(QString(c.fieldBytes, u' '));
        prt.printFitted(name, field);
        ASSERT_FALSE(surface->ops().empty()) << c.fieldBytes;
        const DrawOp& drawn = surface->ops().back();
        ASSERT_EQ(drawn.kind, DrawOp::Kind::Text) << c.fieldBytes;
        EXPECT_EQ(drawn.text, name) << "the text is drawn whole";
        EXPECT_EQ(drawn.from, QPointF(500, 0));
        EXPECT_EQ(drawn.font.size, prt.fontSize()) << "at the same height";
        // A stretch of 100 is the normal width; anything lower is condensed.
        EXPECT_EQ(drawn.font.stretch < 100, c.condensed) << c.fieldBytes;
        const double drawnWidth = textWidthTwips(name, drawn.font);
        EXPECT_LE(drawnWidth, field + 1e-6) << c.fieldBytes << ": never past the field";
        if (c.condensed) {
            EXPECT_GE(drawnWidth, 0.98 * field) << c.fieldBytes << ": up to the field's end";
            EXPECT_NEAR(prt.currentX(), 500 + field, 1e-6) << "what follows starts where the field ends";
        }
    }
    EXPECT_EQ(prt.font().stretch, 100) << "the printer's own font is left as it was";
}

// A page break is held back until something is drawn after it, and breaks in a row count as one.
// What remains is BeginDoc, text, page break, text and EndDoc, the five operations counted at the
// end.
TEST_F(PrinterTest, PageBreaksOnEmptyPagesGiveNoBlankSheet)
{
    prt.newPage(); // nothing drawn yet: no document, no page
    prt.print(QStringLiteral("1日目"));
    prt.newPage();
    prt.newPage(); // the day's extra break
    prt.print(QStringLiteral("2日目"));
    prt.newPage(); // directly before the end
    prt.endDoc();
    EXPECT_EQ(surface->pageCount(), 2);
    ASSERT_EQ(surface->page(2).size(), 1u);
    EXPECT_EQ(surface->page(2)[0].text, QStringLiteral("2日目"));
    EXPECT_EQ(surface->ops().back().kind, DrawOp::Kind::EndDoc);

    prt.endDoc(); // nothing open: nothing happens
    EXPECT_EQ(surface->ops().back().kind, DrawOp::Kind::EndDoc);
    EXPECT_EQ(surface->ops().size(), 5u);
}

TEST_F(PrinterTest, LineShapesUseTheForeColourUnlessGivenOne)
{
    prt.setForeColor(Qt::blue);
    prt.setDrawWidth(3);
    prt.line(1, 2, 30, 40, LineShape::Box);
    prt.line(1, 2, 30, 40, LineShape::FilledBox, QColor(Qt::red));
    // Without a shape it is a plain line, and without a colour it takes the fore colour. It is
    // drawn last, so the position checked below is its second corner.
    prt.line(5, 5, 6, 6);
    const auto& ops = surface->ops();
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_EQ(ops[1].kind, DrawOp::Kind::Box);
    EXPECT_EQ(ops[1].color, QColor(Qt::blue));
    EXPECT_EQ(ops[1].widthDots, 3);
    EXPECT_EQ(ops[2].kind, DrawOp::Kind::FilledBox);
    EXPECT_EQ(ops[2].color, QColor(Qt::red));
    EXPECT_EQ(ops[3].kind, DrawOp::Kind::Line);
    EXPECT_EQ(prt.currentX(), 6) << "the position ends at the second corner";
}

TEST_F(PrinterTest, PaperSizeAndOrientationReachTheDocument)
{
    prt.setPaperSize(12); // B4 as Japanese offices use it: JIS, 257 x 364 mm
    prt.setOrientation(Orientation::Landscape);
    prt.print(QStringLiteral("x"));
    EXPECT_EQ(surface->paper().code, 12);
    const QSizeF size = surface->pageSize();
    // Landscape swaps the sides: 364 mm is about 20636 twips and becomes the width, 257 mm about
    // 14570 and the height. The two twips of tolerance leave room for rounding.
    EXPECT_NEAR(size.width(), 364 / 25.4 * 1440, 2);
    EXPECT_NEAR(size.height(), 257 / 25.4 * 1440, 2);
    EXPECT_NEAR(prt.scaleWidth(), size.width(), 1e-9);
}

TEST_F(PrinterTest, KillDocAbandonsTheDocument)
{
    prt.print(QStringLiteral("x"));
    prt.killDoc();
    EXPECT_EQ(surface->ops().back().kind, DrawOp::Kind::AbortDoc);
    prt.print(QStringLiteral("y"));
    // After the abort, "y" adds a BeginDoc and its text, which makes BeginDoc the last operation
    // but one.
    EXPECT_EQ(surface->ops()[surface->ops().size() - 2].kind, DrawOp::Kind::BeginDoc)
        << "the next print begins a new document";
}

} // namespace
