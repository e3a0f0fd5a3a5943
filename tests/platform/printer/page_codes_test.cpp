/*
 * Checks how strings of heading and footing codes become lines of styled text runs. Each case goes
 * through parsePageCodes() with a starting font, and the two describe() functions flatten the
 * result into one string per line, so that a whole page heading can be compared and printed at
 * once. Font changes, stored fonts, alignment and page numbers all show up in that text.
 */
#include "platform/printer/page_codes.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using printer::Font;
using printer::PageLine;

// A line as "text@face size bius, ..." with "R:" before right-aligned runs and "#" for the page.
QString describe(const PageLine& line)
{
    // The four digits are bold, italic, underline and strike-out: 1110 is everything but
    // strike-out. A page number run shows "#" in place of its text.
    QStringList runs;
    for (const printer::PageRun& run : line)
        runs << QStringLiteral("%1%2@%3 %4 %5%6%7%8")
                    .arg(run.alignRight ? QStringLiteral("R:") : QString(), run.pageNumber ? QStringLiteral("#") : run.text,
                         run.font.name)
                    .arg(run.font.size)
                    .arg(int(run.font.bold))
                    .arg(int(run.font.italic))
                    .arg(int(run.font.underline))
                    .arg(int(run.strikeOut));
    return runs.join(QStringLiteral(", "));
}

QStringList describe(const std::vector<PageLine>& lines)
{
    QStringList out;
    for (const PageLine& line : lines)
        out << describe(line);
    return out;
}

QString u(const char* text) { return QString::fromUtf8(text); }

TEST(PageCodes, HeadingAndFootingCodesAsTheResultScreensWriteThem)
{
    const Font start{u("Sans"), 9};
    struct Case {
        const char* codes;
        QStringList lines;
    };
    // In the first case /f2 comes before anything is stored under 2, so the first title keeps the
    // current font, 12 1100. After /fs2 has stored the 16 point font, the same code gives 16 1110.
    // A closing /n ends its line without adding an empty one, while /n with nothing before it
    // gives an empty line.
    const Case cases[] = {
        {"/fn\"ＭＳ 明朝\"/fz\"12\"/fb1/fi0/fu1/fk0/fs1/fn\"ＭＳ ゴシック\"/fz\"12\"/fb1/fi1/fu0/l/n/l/f2大会/n"
         "/fn\"ＭＳ ゴシック\"/fz\"16\"/fb1/fi1/fu1/fs2/l/n/l/f2男  子     一般/n",
         {QString(), u("大会@ＭＳ ゴシック 12 1100"), QString(), u("男  子     一般@ＭＳ ゴシック 16 1110")}},
        {"/fn\"ＭＳ ゴシック\"/fz\"12\"/fb0/fi0/fu0/fk0/fs1/fn\"ＭＳ 明朝\"/fz\"10\"/fb1/fi0/fu1/fk0/fs2"
         "/l/f1TAVEL Swiming Result System/r/f2/pページ/n",
         {u("TAVEL Swiming Result System@ＭＳ ゴシック 12 0000, R:#@ＭＳ 明朝 10 1010, R:ページ@ＭＳ 明朝 10 1010")}},
        {"a/fk1b/fk0c", {u("a@Sans 9 0000, b@Sans 9 0001, c@Sans 9 0000")}},
        {"/f7x/n/n", {u("x@Sans 9 0000"), QString()}}, // an unstored font keeps the current one
        {"1/2 /x /fz12 /fbz", {u("1/2 /x /fz12 /fbz@Sans 9 0000")}},   // not codes: text
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(describe(printer::parsePageCodes(u(c.codes), start)), c.lines) << c.codes;
}

} // namespace
