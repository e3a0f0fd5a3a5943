// Drawing the meet-settings sheet: positions in millimetres from the top-left corner of the
// printable area, texts at their top-left corner, rules across the body from x 21 to x 197.

#include "print/settings_sheet.h"

#include "common/byte_text.h"
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/printer_helpers.h"
#include "platform/ui/desktop.h"

namespace print {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// The body is 176 wide, from 21 to 197. Block headings start at kNameX, the items of a block at
// kItemX, and rows of text are 4 apart throughout.
constexpr double kLeft = 21, kRight = 197, kBottom = 272;
constexpr double kNameX = 24, kItemX = 71;
constexpr double kTextSize = 11;
constexpr size_t kClassLinesPerHalf = 60;

void rule(printer::Printer& prt, double y) { prt.line(kLeft, y, kRight, y); }

void text(printer::Printer& prt, double x, double y, const QString& value) { SUB_PrtText(prt, x, y, kTextSize, value); }

// Padding on the left keeps one-digit and two-digit numbers aligned: 5 becomes " 5".
QString twoWide(int number) { return FNC_BytePadLeft(QString::number(number), 2); }

void drawPageHead(printer::Printer& prt, const QString& printTime)
{
    prt.line(kLeft, 10, kRight, 21, printer::LineShape::Box);
    SUB_PrtText(prt, 26, 15, 12, printTime);
    SUB_PrtText(prt, 95, 13, 20, u8("大会設定"));
    SUB_PrtText(prt, 173, 15, 12, u8("Page"));
    // The number comes from the printer's current page, so on a later page the head must be drawn
    // after newPage.
    SUB_PrtText(prt, 189, 15, 12, twoWide(prt.page()));
}

QString lanesLine(const char* round, int lanes)
{
    return u8(round) + u8("\t\t ") + twoWide(lanes) + u8(" コース");
}

void drawMeetAndPool(printer::Printer& prt, const MeetSettingsSheet& sheet)
{
    const QString labels[] = {u8("大会名１"), u8("大会名２"), u8("開催地"), u8("開催期間")};
    const QString values[] = {sheet.meetName1, sheet.meetName2, sheet.venue, sheet.firstDay};
    // The rows fall at 23, 27, 31 and 35. The last holds the first day of the meet, and the
    // closing day is added beside it at the same height, 35.
    for (int row = 0; row < 4; ++row) {
        text(prt, kNameX, 23 + 4 * row, labels[row]);
        text(prt, kItemX, 23 + 4 * row, values[row]);
    }
    text(prt, 98, 35, u8("～    ") + sheet.lastDay);
    rule(prt, 40);
    text(prt, kNameX, 42, u8("プール"));
    // The two pool texts come first, then the lane counts of the three kinds of round; five rows
    // from 42 end at 58, above the rule at 63.
    const QString pool[] = {sheet.poolText, sheet.touchPadText, lanesLine("予選", sheet.lanesPreliminaries),
                            lanesLine("タイム決勝", sheet.lanesTimedFinals), lanesLine("決勝", sheet.lanesFinals)};
    for (int row = 0; row < 5; ++row)
        text(prt, kItemX, 42 + 4 * row, pool[row]);
    rule(prt, 63);
}

void drawPrintSwitches(printer::Printer& prt, const MeetSettingsSheet& sheet)
{
    const QString labels[] = {u8("大会名"), u8("備考欄"), u8("プールコンディション"), u8("新記録・上段"),
                              u8("新記録・下段"), u8("団体名"), u8("学校"), u8("ラップ"),
                              u8("選手使用所属"), u8("印刷用競技No."), u8("エントリーチェック")};
    text(prt, kNameX, 65, u8("印刷"));
    // Labels are taken by the index of the value, so printValues may not hold more entries than
    // there are labels. Eleven rows run from 65 to 105, and a twelfth would start at 109, almost
    // on the rule at 110.
    for (int row = 0; row < sheet.printValues.size(); ++row) {
        text(prt, kItemX, 65 + 4 * row, labels[row]);
        text(prt, 121, 65 + 4 * row, sheet.printValues[row]);
    }
    rule(prt, 110);
}

void drawRecordNamesAndHeats(printer::Printer& prt, const MeetSettingsSheet& sheet)
{
    text(prt, kNameX, 114, u8("新記録名称"));
    for (size_t row = 0; row < sheet.recordNames.size(); ++row) {
        // Ten names fill 112 to 148, which leaves room before the rule at 153. The positions below
        // are fixed, so more names would run into the next block.
        const double y = 112 + 4.0 * row;
        const SheetRecordName& name = sheet.recordNames[row];
        text(prt, kItemX, y, u8("優先順位") + QString::number(row + 1));
        text(prt, 111, y, name.name);
        text(prt, 141, y, name.kana);
        text(prt, 161, y, name.target);
    }
    rule(prt, 153);
    text(prt, kNameX, 155, u8("班組処理"));
    text(prt, kItemX, 155, u8("組内最少人数"));
    text(prt, 111, 155, QString::number(sheet.minimumPerHeat) + u8(" 人"));
    rule(prt, 160);
}

void drawLanes(printer::Printer& prt, const MeetSettingsSheet& sheet)
{
    text(prt, kNameX, 163, u8("レーンボックス"));
    // The list position is the lane number, starting at 1. Ten boxes take 162 to 198, and the
    // seeding switches of the same lanes take 205 to 241.
    for (size_t row = 0; row < sheet.lanes.size(); ++row) {
        text(prt, kItemX, 162 + 4.0 * row, u8("水路") + QString::number(row + 1));
        text(prt, 111, 162 + 4.0 * row, u8("ボックスNo. ") + sheet.lanes[row].box);
    }
    rule(prt, 203);
    text(prt, kNameX, 205, u8("班組使用水路"));
    for (size_t row = 0; row < sheet.lanes.size(); ++row) {
        text(prt, kItemX, 205 + 4.0 * row, u8("水路") + QString::number(row + 1));
        text(prt, 111, 205 + 4.0 * row, sheet.lanes[row].seedingUse ? u8("使用する") : u8("使用しない"));
    }
    rule(prt, 246);
}

void drawSettingsPage(printer::Printer& prt, const MeetSettingsSheet& sheet, const QString& printTime)
{
    // There is no newPage here: the settings go on the document's first page, and startClassPage
    // asks for a page of its own.
    drawPageHead(prt, printTime);
    prt.line(kLeft, 21, kRight, kBottom, printer::LineShape::Box);
    // Separates the block headings on the left from the items on the right.
    prt.line(61, 21, 61, kBottom);
    drawMeetAndPool(prt, sheet);
    drawPrintSwitches(prt, sheet);
    drawRecordNamesAndHeats(prt, sheet);
    drawLanes(prt, sheet);
    text(prt, kNameX, 248, u8("クラス分け"));
    text(prt, kItemX, 248, sheet.classDivision ? u8("あり") : u8("なし"));
    rule(prt, 253);
    if (sheet.remarks.isEmpty())
        return;
    text(prt, kNameX, 255, u8("備考"));
    // Four remarks reach 267, just inside the frame that ends at 272.
    for (int row = 0; row < sheet.remarks.size(); ++row)
        text(prt, kItemX, 255 + 4 * row, sheet.remarks[row]);
}

void startClassPage(printer::Printer& prt, const QString& printTime)
{
    prt.newPage();
    drawPageHead(prt, printTime);
    prt.line(kLeft, 21, kRight, kBottom, printer::LineShape::Box);
    rule(prt, 29);
    // The lines at 39 and 127 part number from name in each half and lie 88 apart, the same shift
    // as the column heads; the line at 109 divides the body in the middle.
    prt.line(39, 29, 39, kBottom);
    prt.line(127, 29, 127, kBottom);
    prt.line(109, 21, 109, kBottom);
    for (const double half : {0.0, 88.0}) {
        SUB_PrtText(prt, 26 + half, 24, 12, u8("No."));
        SUB_PrtText(prt, 50 + half, 24, 12, u8("クラス名"));
    }
}

// 60 lines a half; classes are numbered 1 to 99, so the two halves of one page hold them all.
void drawClassPage(printer::Printer& prt, const std::vector<SheetClass>& classes, const QString& printTime)
{
    startClassPage(prt, printTime);
    for (size_t line = 0; line < classes.size(); ++line) {
        const double shift = line < kClassLinesPerHalf ? 0 : 88;
        // The row restarts at the top for the second half. Index 59 is drawn at 31 + 4 * 59 = 267,
        // the last row on the left; index 60 goes back to 31, shifted right by 88.
        const double y = 31 + 4.0 * (line % kClassLinesPerHalf);
        text(prt, 28 + shift, y, twoWide(classes[line].number));
        text(prt, 50 + shift, y, classes[line].name);
    }
}

} // namespace

bool printMeetSettingsSheet(printer::Printer& prt, const QString& title, const QString& printTime)
{
    ui::WaitCursor hourglass;
    DbProcedure proc(title);
    // The numbers 1 to 4 are the values readMeetSettingsSheet puts in gTaishoNo while it reads
    // each table.
    proc.setDataLine(1, dberr::dataLine(u8("大会設定データ")));
    proc.setDataLine(2, dberr::dataLine(u8("新記録名称データ")));
    proc.setDataLine(3, dberr::dataLine(u8("レーンボックスデータ")));
    proc.setDataLine(4, dberr::dataLine(u8("クラスデータ")));
    // The hourglass object lives until the function returns, so the error path resets the pointer
    // itself besides discarding the document.
    proc.setOnError([&prt] {
        prt.killDoc();
        ui::resetPointer();
    });
    return proc.run([&] {
        // Everything is read before the first drawing call, so an error while reading occurs with
        // nothing yet drawn.
        const MeetSettingsSheet sheet = readMeetSettingsSheet();
        // A fixed-pitch font, on which the columns padded with blanks depend. The font and the
        // millimetre scale must be set before any drawing, since every position is given in
        // millimetres.
        prt.setFontName(u8("ＭＳ ゴシック"));
        prt.setScaleMode(printer::ScaleMode::Millimetres);
        drawSettingsPage(prt, sheet, printTime);
        if (sheet.classDivision)
            drawClassPage(prt, sheet.classes, printTime);
        prt.endDoc();
    });
}

} // namespace print
