/*
 * Prints certificates onto a recording surface, which keeps the drawing operations instead of
 * making paper, and compares texts, positions and fonts with worked values; the last test writes a
 * real PDF and reads its pages back. Millimetre rounding and the splitting of body lines are also
 * checked alone, since the expected positions and texts rest on them. drawnTexts() turns one
 * certificate into a list of placed texts, which is compared with head(), the certificate's own
 * items and tail(), joined in drawing order. Tests that need another layout change their own copy
 * of the plain one. Whatever draws or measures calls guiApp() first.
 */
#include "certificate/certificate_page.h"

#include "gui_app.h"
#include "longest_texts.h"
#include "pdf_pages.h"
#include "platform/printer/font_mapping.h"
#include "platform/printer/painter_surface.h"
#include "platform/printer/printer.h"
#include "platform/printer/recording_surface.h"

#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

using namespace crs;

namespace {

// Every item gets the same font and size, so a difference seen in a drawn text comes from what a
// test changes or from the printing itself.
CurrentLayout plainLayout()
{
    CurrentLayout layout;
    layout.fontName.fill(QStringLiteral("ＭＳ 明朝"));
    layout.fontSize.fill(20);
    return layout;
}

// The index is the text's slot, not its turn: the assignments stand in drawing order, from the
// title in slot 6 to the signer in slot 10. The body in slot 8 has 26 full-width characters, 52
// bytes, and so breaks into lines of 16 and 10.
CertificateTexts sampleTexts()
{
    CertificateTexts t;
    t[6] = QStringLiteral("賞状");
    t[11] = QStringLiteral("第10回");
    t[12] = QStringLiteral("市民大会");
    t[1] = QStringLiteral("水泳競技");
    t[8] = QStringLiteral("あなたは頭書の成績を収められましたのでここに賞します");
    t[7] = QStringLiteral("令和8年7月1日");
    t[9] = QStringLiteral("水泳連盟会長");
    t[10] = QStringLiteral("山本一郎");
    return t;
}

// The blanks around the name are there on purpose: the page has to show it trimmed.
const Certificate kIndividual{QStringLiteral("１"), QStringLiteral(" 山田太郎 "), QStringLiteral("東京SC"),
                              QStringLiteral("男子100m自由形"), QStringLiteral("一般"), QStringLiteral("1分02秒34")};
// The third field holds the legs where a swimmer has the affiliation, and the empty class leaves
// the class value off the page.
const Certificate kRelay{QStringLiteral("２"), QStringLiteral("東京SC-A"), QStringLiteral("一郎・二郎・三郎・四郎"),
                         QStringLiteral("男子200mリレー"), QString(), QStringLiteral("2分02秒34")};

struct Drawn {
    int x;
    int y;
    QString text;
    bool operator==(const Drawn&) const = default;
};

// Lets a failed comparison print position and text instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Drawn& d)
{
    return os << d.x << "," << d.y << "," << d.text.toStdString();
}

// The texts drawn, with their positions in twips (body lines at y -1: they follow the font).
std::vector<Drawn> drawnTexts(const Certificate& cert, const CurrentLayout& layout, const CertificateTexts& texts)
{
    guiApp();
    auto surface = std::make_shared<printer::RecordingSurface>();
    printer::Printer prn(surface);
    FNC_ShojoPrint(prn, cert, texts, layout, 9);
    std::vector<Drawn> out;
    // The band from 218 to 250 mm is about 12361 to 14175 twips. Body lines inside it lose their
    // height, which depends on the font in use, while the date at 14232 lies just below and keeps
    // its own.
    for (const printer::DrawOp& op : surface->ops())
        if (op.kind == printer::DrawOp::Kind::Text)
            out.push_back({int(op.from.x()), op.from.y() > 218 * 56.7 && op.from.y() < 250 * 56.7 ? -1 : int(op.from.y()),
                           op.text});
    // The last operation has to be the end of the document, so a print that was abandoned cannot
    // pass on its texts alone.
    EXPECT_EQ(surface->ops().back().kind, printer::DrawOp::Kind::EndDoc);
    return out;
}

// The captions are drawn after the values beside them, which is why they stand here and not in
// head(). The class caption is expected on a relay too, although no class value is drawn there.
std::vector<Drawn> tail()
{
    return {{3118, 9639, QStringLiteral("クラス")}, {3118, 10319, QStringLiteral("種目")}, {3118, 11000, QStringLiteral("順  位")},
            {3118, 11680, QStringLiteral("記録")}, {2722, -1, QStringLiteral("あなたは頭書の成績を収められまし")},
            {2722, -1, QStringLiteral("たのでここに賞します")}, {3799, 14232, QStringLiteral("令和8年7月1日")},
            {4139, 15139, QStringLiteral("水泳連盟会長")}, {5386, 15989, QStringLiteral("山本一郎")}};
}

std::vector<Drawn> head()
{
    return {{5557, 3969, QStringLiteral("賞状")}, {6237, 5670, QStringLiteral("第10回")},
            {3742, 6407, QStringLiteral("市民大会")}, {4763, 7088, QStringLiteral("水泳競技")}};
}

// The order matters, as the lists are compared element by element: a text drawn in the right place
// but at another turn fails.
std::vector<Drawn> joined(std::vector<Drawn> a, const std::vector<Drawn>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST(CertificatePage, MillimetresBecomeTwipsHalfToEven)
{
    // A millimetre counts as 56.7 twips. 45 mm gives 2551.5 and goes up to the even 2552, while 95
    // mm gives 5386.5 and goes down to the even 5386. 600 mm would be 34020, beyond the 16-bit
    // limit of 32767, and throws.
    EXPECT_EQ(mmToTwips(10), 567);
    EXPECT_EQ(mmToTwips(98), 5557);
    EXPECT_EQ(mmToTwips(95), 5386);
    EXPECT_EQ(mmToTwips(45), 2552);
    EXPECT_EQ(mmToTwips(-3), -170);
    EXPECT_THROW(mmToTwips(600), std::exception);
}

TEST(CertificatePage, BodyLinesHoldAtMost32Bytes)
{
    // A full-width character counts two bytes and is never split. With one "a" in front, 15 of
    // them make 31 bytes; the next would reach 33, so the line closes one byte short. An empty
    // text still gives one empty line.
    EXPECT_EQ(bodyLines(QString(20, QChar(u'賞'))), (QStringList{QString(16, QChar(u'賞')), QString(4, QChar(u'賞'))}));
    EXPECT_EQ(bodyLines(QString(33, QChar(u'a'))), (QStringList{QString(32, QChar(u'a')), QStringLiteral("a")}));
    EXPECT_EQ(bodyLines(QStringLiteral("a") + QString(16, QChar(u'賞'))),
              (QStringList{QStringLiteral("a") + QString(15, QChar(u'賞')), QStringLiteral("賞")}));
    EXPECT_EQ(bodyLines(QString()), QStringList{QString()});
}

TEST(CertificatePage, IndividualAndRelayCertificatesDrawTheirItems)
{
    const CertificateTexts texts = sampleTexts();
    // The page adds the brackets around the affiliation and the words around the rank; the
    // certificate holds only the bare values.
    EXPECT_EQ(drawnTexts(kIndividual, plainLayout(), texts),
              joined(joined(head(), {{4706, 8051, QStringLiteral("山田太郎")}, {8788, 8051, QStringLiteral("殿")},
                                     {4990, 8902, QStringLiteral("(東京SC)")}, {6237, 9639, QStringLiteral("一般")},
                                     {6237, 10319, QStringLiteral("男子100m自由形")}, {6237, 11000, QStringLiteral("第 １ 位")},
                                     {6237, 11680, QStringLiteral("1分02秒34")}}),
                     tail()));
    // A relay: no honorific, the legs from 45 mm, no class line.
    EXPECT_EQ(drawnTexts(kRelay, plainLayout(), texts),
              joined(joined(head(), {{4706, 8051, QStringLiteral("東京SC-A")},
                                     {2552, 8902, QStringLiteral("(一郎・二郎・三郎・四郎)")},
                                     {6237, 10319, QStringLiteral("男子200mリレー")}, {6237, 11000, QStringLiteral("第 ２ 位")},
                                     {6237, 11680, QStringLiteral("2分02秒34")}}),
                     tail()));
}

// The longest name the register takes prints whole at the new-layout sizes (name 37 pt, legs
// 20 pt): its font shrinks until it ends before the honorific, a relay's four legs until they
// end on the paper; a name that fits keeps the layout's size.
TEST(CertificatePage, TheLongestNameTheRegisterTakesPrintsWhole)
{
    guiApp();
    CurrentLayout layout = plainLayout();
    // Item 4 is the name and item 5 the line under it, which stays at 20 points. The bracketed
    // legs therefore have to shrink from 20, not from 37.
    layout.fontSize[4] = 37;
    const QString name = testsupport::kLongestName;
    const QString legs = QStringList{name, name, name, name}.join(QStringLiteral("・"));
    const struct {
        const char* what;
        Certificate cert;
        QString text;
        bool shrinks;
    } cases[] = {
        {"the longest name",
         {kIndividual.juni, name, testsupport::kLongestAffiliation, kIndividual.shumoku, {}, {}},
         name,
         true},
        {"a short name", kIndividual, QStringLiteral("山田太郎"), false},
        {"four legs of the longest name",
         {kRelay.juni, kRelay.shimei, legs, kRelay.shumoku, {}, {}},
         u'(' + legs + u')',
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto surface = std::make_shared<printer::RecordingSurface>();
        printer::Printer prn(surface);
        FNC_ShojoPrint(prn, c.cert, sampleTexts(), layout, 9);
        const auto& ops = surface->ops();
        // Searches for the complete text, so a name that was cut or broken over two operations is
        // not found and the case stops here.
        const auto drawn = std::find_if(ops.begin(), ops.end(),
                                        [&](const printer::DrawOp& op) { return op.text == c.text; });
        ASSERT_NE(drawn, ops.end());
        const auto honorific = std::find_if(ops.begin(), ops.end(), [](const printer::DrawOp& op) {
            return op.text == QStringLiteral("殿");
        });
        // Picks the layout size to compare with: a text equal to the trimmed name is item 4, the
        // bracketed legs are item 5.
        const int item = c.text == c.cert.shimei.trimmed() ? 4 : 5;
        EXPECT_EQ(drawn->font.size < layout.fontSize[size_t(item)], c.shrinks);
        // Measures with the paper, the unit and the very font of the drawn text; with another unit
        // or size the width could not be set against positions in twips.
        printer::Printer measure(surface);
        measure.setPaperSize(9);
        measure.setScaleMode(printer::ScaleMode::Twips);
        measure.setFont(drawn->font);
        // A name has to end where the honorific starts. The legs have no honorific beside them and
        // may run to 10 mm, 567 twips, before the right edge.
        const double right =
            honorific != ops.end() && item == 4 ? honorific->from.x() : measure.scaleWidth() - mmToTwips(10);
        EXPECT_LE(drawn->from.x() + measure.textWidth(drawn->text), right);
    }
}

TEST(CertificatePage, ShiftsFlagsAndFontsComeFromTheLayout)
{
    guiApp();
    CurrentLayout layout = plainLayout();
    layout.x[0] = 3;   // title 3 mm to the left
    layout.y[18] = -2; // honorific 2 mm down
    // A 1 hides the item, and hiding the name takes the honorific with it.
    layout.showOrNot[4] = 1;
    layout.fontName[5] = QStringLiteral("ＭＳ ゴシック");
    layout.bold[5] = true;
    auto surface = std::make_shared<printer::RecordingSurface>();
    printer::Printer prn(surface);
    FNC_ShojoPrint(prn, kIndividual, sampleTexts(), layout, 9);
    // Keyed by text; emplace keeps the first operation if a text is drawn twice.
    std::map<QString, printer::DrawOp> byText;
    for (const printer::DrawOp& op : surface->ops())
        if (op.kind == printer::DrawOp::Kind::Text)
            byText.emplace(op.text, op);
    // A positive shift moves to the left: the title goes from 98 mm to 95 mm, and 5386.5 rounds to
    // the even 5386.
    EXPECT_EQ(byText.at(QStringLiteral("賞状")).from.x(), 5386);
    EXPECT_FALSE(byText.contains(QStringLiteral("山田太郎")));
    EXPECT_FALSE(byText.contains(QStringLiteral("殿"))); // hidden with the name
    const printer::Font affiliation = byText.at(QStringLiteral("(東京SC)")).font;
    EXPECT_EQ(affiliation.name, QStringLiteral("ＭＳ ゴシック"));
    EXPECT_TRUE(affiliation.bold);
    // The title keeps the plain size, so the changes made for item 5 stay with that item.
    EXPECT_EQ(byText.at(QStringLiteral("賞状")).font.size, 20);
}

TEST(CertificatePage, ADrawingErrorAbandonsTheDocument)
{
    guiApp();
    CurrentLayout layout = plainLayout();
    layout.x[17] = -600; // beyond the twips range
    auto surface = std::make_shared<printer::RecordingSurface>();
    printer::Printer prn(surface);
    // The error has to reach the caller, and the document must end in an abort, so that no
    // half-drawn certificate counts as printed.
    EXPECT_THROW(FNC_ShojoPrint(prn, kIndividual, sampleTexts(), layout, 9), std::exception);
    EXPECT_EQ(surface->ops().back().kind, printer::DrawOp::Kind::AbortDoc);
}

TEST(CertificatePage, EveryCertificatePrintsOnItsOwnPdfPage)
{
    guiApp();
    printer::installFontSubstitutions();
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/certificates.pdf");
    auto surface = std::make_shared<printer::PrinterSurface>(printer::PrinterSurface::Output::PdfFile, file);
    printer::Printer prn(surface);
    // Both certificates go through one printer into one file. The file is read while that printer
    // still exists, so it has to be complete when this call returns.
    printCertificates(prn, {kIndividual, kRelay}, sampleTexts(), plainLayout(), 9);
    const QStringList pages = pdfPageTexts(file);
    // Stops here on a wrong count, because the checks below index both pages.
    ASSERT_EQ(pages.size(), 2);
    for (const char* text : {"山田太郎", "殿", "男子100m自由形", "第 １ 位", "1分02秒34", "賞状"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(text))) << text << pages[0].toStdString();
    for (const char* text : {"東京SC-A", "第 ２ 位", "2分02秒34"})
        EXPECT_TRUE(pages[1].contains(QString::fromUtf8(text))) << text;
    // The honorific belongs to the swimmer's page only; finding it here would mean that items of
    // the first certificate ran into the second.
    EXPECT_FALSE(pages[1].contains(QStringLiteral("殿")));
}
