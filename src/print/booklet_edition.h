#pragma once
// The page editions of the programme booklet: one design whose geometry, widths and texts
// differ only by the constants of this table. The page engine reads nothing else, so a
// further sheet in the same page form (the result sheets in programme form) is one more
// row of constants.

#include <QString>

#include <vector>

namespace print::booklet {

// How events follow one another in the booklet.
enum class Mode {
    OneEvent,          // "１競技毎": every event starts a page, its own lanes set the blocks
    Continuous,        // "連続": events follow on the page
    ContinuousRecords, // "連続（新記録付）": as Continuous, headings carry the record line
};

// Heat blocks by what they show.
enum class BlockKind { Relay, OneEventFinal, Plain };

struct Edition {
    QString formName; // the menu's name of the screen
    QString caption;
    std::vector<Mode> modes;   // offered by the screen, left to right
    bool modeChosenAtOpening;  // the first offered mode is chosen when the screen opens
    bool frameOption;          // "外枠印刷" offered
    bool noteLine;             // the paper note under the buttons
    // The paper its page is laid out for (a printer paper code and its name), printed on
    // whatever the printer holds; 0: the printer's own paper.
    int paper = 0;
    QString paperName;
    int widthTwips, heightTwips;

    // Page state.
    double left;  // left margin in characters
    int fontSize; // points
    int rows;     // heat-block rows a column can hold
    int continuousLines, continuousExtra; // lines for heat blocks / heading lines per block
    int recordsLines, recordsExtra;       // the same with record lines
    int oneEventLines, oneEventExtra;     // one event a page: usable lines / heading lines
    double continuousTop, recordsTop, oneEventTop; // vertical offset of the blocks

    // Page frame.
    double frameTop, frameTopWithRecords, frameRight, frameBottom;

    // Heat blocks.
    int relayResultOffset, finalResultOffset, plainResultOffset;
    int relayHeadingBlanks;
    QString relayTitles;
    int finalHeadingBlanks, plainHeadingBlanks;
    int plainNameWidth, teamNameWidth, legWidth;

    // Event heading of the continuous modes: rules A and B and the heading line T lines
    // above the heat heading; rule length of an individual event; a relay's class column.
    double ruleAbove, ruleBelow, ruleAboveWithRecords, ruleBelowWithRecords;
    int headingAbove, headingAboveWithRecords;
    int individualRule, relayClassColumn;

    // Heading band of the one-event mode.
    double bandLine;
    int bandClassColumn, bandRecordColumn, venueWidth;
    QString pageMarks;

    // A failure while one page is drawn ends the run (true; the page heading's own failures
    // too) or the next page follows.
    bool pageErrorEndsRun;
    // "印刷完了" under the screen's caption (true) or the program's title.
    bool completionUnderCaption;
    // Line of the footer a sheet prints at column 70; 0 for none.
    int footerLine = 0;
    // A failure while the screen opens is told when it shows, and the screen then closes.
    bool openingFailureOnActivation = false;

    bool offers(Mode mode) const;
    // Heading lines of each block above its heat heading, and the blocks' vertical offset.
    int extraLines(Mode mode) const;
    double topOffset(Mode mode) const;
    // Heat blocks a page of the mode holds, two columns of rows; lanes per block.
    int capacity(Mode mode, int lanes) const;
    // The mark that numbers a page of an event (1 = first); empty beyond the last mark.
    QString pageMark(int page) const;
};

const Edition& twelveHeatEdition(); // Form55
const Edition& eightHeatEdition();  // Form32
const Edition& tenHeatEdition();    // Form13

} // namespace print::booklet
