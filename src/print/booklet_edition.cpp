/*
 * Builds the constant tables that lay out the booklet pages and answers from them how many heat
 * blocks a page holds, where they start and how a page is marked. wideEdition gives a value to
 * each number and flag that has no default in Edition, and the make functions overwrite what
 * differs for their own sheet, so their assignments have to follow that call. The accessors at the
 * end build an edition on first use and return the same constant object from then on.
 */
#include "print/booklet_edition.h"

#include <algorithm>

namespace print::booklet {

namespace {

// What the 12-heat and the 8-heat editions share; the 8-heat edition differs only in its
// screen and in the lines of its continuous page.
Edition wideEdition()
{
    // Numbers and flags without an initialiser in Edition are indeterminate at this point. A field
    // added there needs a default or a value in this function before an edition is read.
    Edition e;
    e.modeChosenAtOpening = false;
    e.frameOption = true;
    e.noteLine = false;
    e.widthTwips = 9660;
    e.heightTwips = 7005;
    e.left = 3;
    e.fontSize = 10;
    e.rows = 20;
    e.continuousLines = 60;
    e.continuousExtra = 5;
    e.recordsLines = 64;
    e.recordsExtra = 6;
    e.oneEventLines = 62 - 6;
    e.oneEventExtra = 4;
    e.continuousTop = 0;
    e.recordsTop = -1;
    e.oneEventTop = 5;
    e.frameTop = 0.6;
    e.frameTopWithRecords = 0;
    // Computed once, 3 + 91 = 94. An edition that changes left afterwards keeps 94 unless it sets
    // frameRight as well, as makeTen does.
    e.frameRight = e.left + 91;
    e.frameBottom = 64.5;
    e.relayResultOffset = 57;
    e.finalResultOffset = 52;
    e.plainResultOffset = 27;
    e.relayHeadingBlanks = 63;
    e.relayTitles = QStringLiteral("第一泳者       着順   時間");
    e.finalHeadingBlanks = 65;
    e.plainHeadingBlanks = 26;
    e.plainNameWidth = 12;
    e.teamNameWidth = 14;
    e.legWidth = 10;
    e.ruleAbove = 3.2;
    e.ruleBelow = 0.9;
    e.ruleAboveWithRecords = 4.4;
    e.ruleBelowWithRecords = 0.7;
    e.headingAbove = 3;
    e.headingAboveWithRecords = 4;
    e.individualRule = 44;
    e.relayClassColumn = 13;
    e.bandLine = 2;
    e.bandClassColumn = 13;
    e.bandRecordColumn = 2;
    e.venueWidth = 22;
    e.pageMarks = QStringLiteral("①②③④⑤⑥⑦⑧⑨⑩⑪⑫⑬⑭⑮⑯⑰⑱⑲⑳ⅠⅡⅢⅣⅤ");
    e.pageErrorEndsRun = false;
    e.completionUnderCaption = true;
    return e;
}

Edition makeTwelve()
{
    Edition e = wideEdition();
    e.formName = QStringLiteral("Form55");
    e.caption = QStringLiteral("プログラム印刷　［１２組版］ （ KDW版 ）");
    e.modes = {Mode::Continuous};
    e.modeChosenAtOpening = true;
    e.frameOption = false;
    e.noteLine = true;
    e.paper = 12; // 78 lines a page: B4 portrait
    e.paperName = QStringLiteral("Ｂ４");
    e.heightTwips = 7440;
    e.rows = 22;
    // With 8 lanes a block takes 8 + 5 = 13 lines, so 78 lines hold 6 blocks a column and 12 a
    // page; the shared 60 lines would give 4 and 8.
    e.continuousLines = 78;
    return e;
}

Edition makeEight()
{
    Edition e = wideEdition();
    e.formName = QStringLiteral("Form32");
    e.caption = QStringLiteral("プログラム印刷　［８組版］ （ KDW版 ）");
    e.modes = {Mode::OneEvent, Mode::Continuous, Mode::ContinuousRecords};
    return e;
}

Edition makeTen()
{
    Edition e = wideEdition();
    e.formName = QStringLiteral("Form13");
    e.caption = QStringLiteral("プログラム印刷　［１０組版］ （ KDW版 ）");
    e.modes = {Mode::OneEvent, Mode::Continuous};
    e.widthTwips = 9645;
    e.heightTwips = 6990;
    e.left = 2;
    e.fontSize = 9;
    e.continuousLines = 65;
    e.continuousExtra = 3;
    e.oneEventLines = 60;
    e.oneEventExtra = 2;
    e.frameTopWithRecords = e.frameTop;
    e.frameRight = 92;
    e.frameBottom = 66.5;
    e.relayResultOffset = 61;
    e.plainResultOffset = 28;
    e.relayHeadingBlanks = 76;
    e.relayTitles = QStringLiteral("第一泳者      着順   時間");
    e.finalHeadingBlanks = 72;
    e.plainHeadingBlanks = 31;
    e.plainNameWidth = 14;
    e.teamNameWidth = 18;
    e.legWidth = 12;
    e.ruleAbove = 2.1;
    e.ruleBelow = 0.2;
    e.headingAbove = 2;
    e.individualRule = 43;
    e.relayClassColumn = 12;
    e.bandLine = 1;
    e.bandClassColumn = 12;
    e.bandRecordColumn = 4;
    e.venueWidth = 30;
    e.pageMarks = QStringLiteral("①②③④⑤⑥⑦⑧⑨⑩⑪⑫⑬⑭⑮⑯⑰⑱⑲⑳");
    e.completionUnderCaption = false;
    return e;
}

} // namespace

bool Edition::offers(Mode mode) const { return std::find(modes.begin(), modes.end(), mode) != modes.end(); }

int Edition::extraLines(Mode mode) const
{
    switch (mode) {
    case Mode::OneEvent: return oneEventExtra;
    case Mode::Continuous: return continuousExtra;
    case Mode::ContinuousRecords: return recordsExtra;
    }
    // Reached only by a value outside the enumerators, which is then treated as Continuous.
    return continuousExtra;
}

double Edition::topOffset(Mode mode) const
{
    switch (mode) {
    case Mode::OneEvent: return oneEventTop;
    case Mode::Continuous: return continuousTop;
    case Mode::ContinuousRecords: return recordsTop;
    }
    return continuousTop;
}

// The integer division comes before the doubling, so a block that does not fit whole into a column
// is not counted. In the 10-heat edition 8 lanes give 65 / (8 + 3) = 5 and then 10 blocks, where
// doubling first would give 11. The heading lines keep the divisor above zero even for 0 lanes.
int Edition::capacity(Mode mode, int lanes) const
{
    const int lines = mode == Mode::OneEvent ? oneEventLines
                      : mode == Mode::ContinuousRecords ? recordsLines
                                                        : continuousLines;
    return lines / (lanes + extraLines(mode)) * 2;
}

// Relies on each mark being a single QChar, so that page 3 is the character at index 2. A mark
// outside the basic plane would shift those after it.
QString Edition::pageMark(int page) const
{
    return page >= 1 && page <= pageMarks.size() ? pageMarks.mid(page - 1, 1) : QString();
}

const Edition& twelveHeatEdition()
{
    static const Edition edition = makeTwelve();
    return edition;
}

const Edition& eightHeatEdition()
{
    static const Edition edition = makeEight();
    return edition;
}

const Edition& tenHeatEdition()
{
    static const Edition edition = makeTen();
    return edition;
}

} // namespace print::booklet
