/*
 * Prints a chosen set of list lines as a two-block page, taking the values from a fresh read of
 * the table and not from the lines. A NameListDesign supplies the table, fields, widths and
 * positions, so the same code serves different lists. nameListLine writes the record number into a
 * line, nameLineNumber gets it back, and chosenRow uses it to find the current row. printNameList
 * draws every page first and releases the document only when nothing is missing or the operator
 * agrees.
 */
#include "print/name_list.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/printer_helpers.h"
#include "common/db_procedure.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"

#include <algorithm>

namespace print {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

constexpr int kRowsPerBlock = 60;
// A page holds 120 rows, 60 in each block. At 4 mm a row, as drawRow spaces them, a full block is
// 240 mm high.
constexpr int kRowsPerPage = 2 * kRowsPerBlock;

QString numberText(const NameListDesign& design, int number)
{
    return FNC_FieldConv(number, kFieldRightAligned, design.numberBytes).toString();
}

// A name or reading as the page and the line show it: cut or padded, or as stored.
QString fieldText(const NameListDesign& design, const QString& value)
{
    return design.fieldBytes > 0 ? FNC_FieldConv(value, kFieldFixedText, design.fieldBytes).toString() : value;
}

QString valueText(const NameListDesign& design, const NameRow& row, NameField field)
{
    switch (field) {
    case NameField::Number: return numberText(design, row.number);
    case NameField::Name: return fieldText(design, row.name);
    case NameField::Reading: return fieldText(design, row.reading);
    }
    return QString();
}

// The coordinates are millimetres, so the scale mode must be set before this is called. The
// vertical rule at 108 is the middle between 20 and 196 and separates the two blocks, which is why
// each heading is drawn twice.
void drawPageHead(printer::Printer& prt, const NameListDesign& design, const QString& printTime)
{
    prt.setFontName(u8("ＭＳ ゴシック"));
    prt.line(20, design.frameTop, 196, 275, printer::LineShape::Box);
    prt.line(20, design.headRuleY, 196, design.headRuleY);
    prt.line(20, design.columnRuleY, 196, design.columnRuleY);
    prt.line(108, design.headRuleY, 108, 275);
    for (const NameHeadText& head : design.headTexts(printTime, prt.page()))
        SUB_PrtText(prt, head.x, head.y, head.size, head.text);
    for (const NameColumn& column : design.columns) {
        SUB_PrtText(prt, column.headingLeftX, design.headingY, 12, column.heading);
        SUB_PrtText(prt, column.headingRightX, design.headingY, 12, column.heading);
    }
}

// counter is the place on the page, from 0 to 119. Place 75 lies in the right block, and 75 % 60 =
// 15 puts it 60 mm below the first row.
void drawRow(printer::Printer& prt, const NameListDesign& design, const NameRow& row, int counter)
{
    const bool rightBlock = counter >= kRowsPerBlock;
    const double y = design.firstRowY + 4 * (counter % kRowsPerBlock);
    for (const NameColumn& column : design.columns)
        SUB_PrtText(prt, rightBlock ? column.rightX : column.leftX, y, 11, valueText(design, row, column.field));
}

bool releaseAnyway()
{
    const QString question = QStringList{u8("ネットワーク上のどこかで、このデータを変更されている可能性があります。"),
                                         u8("もし最新の情報を再表示するには、団体名一覧印刷の画面を"),
                                         u8("一旦終了し再度画面を表示させてください。"), u8("このまま印刷しますか？")}
                                 .join(QChar(13));
    return ui::msgBox(question, ui::MsgButtons::OkCancel, ui::MsgIcon::Exclamation, dberr::appTitle()) ==
           ui::MsgAnswer::Ok;
}

} // namespace

std::vector<NameRow> readNameRows(const NameListDesign& design)
{
    // A design without a reading gets a constant in its place, so the query still has three
    // columns and field(2) exists below.
    const QString reading = design.readingField.isEmpty() ? u8("''") : design.readingField;
    dao::Recordset rs = swgene::gDB->openRecordset(
        u8("SELECT %1, %2, %3 FROM %4 ORDER BY %1").arg(design.numberField, design.nameField, reading, design.table),
        dao::RecordsetType::Snapshot, dao::RecordsetOption::ReadOnly);
    std::vector<NameRow> rows;
    for (; !rs.eof(); rs.moveNext())
        rows.push_back({rs.field(0).toInt(), rs.field(1).toString(), rs.field(2).toString()});
    return rows;
}

// If a number occurs twice, the later row replaces the earlier one.
QHash<int, NameRow> rowsByNumber(const std::vector<NameRow>& rows)
{
    QHash<int, NameRow> byNumber;
    byNumber.reserve(static_cast<qsizetype>(rows.size()));
    for (const NameRow& row : rows)
        byNumber.insert(row.number, row);
    return byNumber;
}

// The number has to stand at an outer edge of the line, on the right when the reading leads and
// otherwise on the left, because nameLineNumber cuts it from there. With numberBytes 4, number 27
// is written as "  27" and read back as 27.
QString nameListLine(const NameListDesign& design, const NameRow& row)
{
    const QString gap = u8("  ");
    const QString number = numberText(design, row.number);
    if (design.fieldBytes == 0)
        return number + gap + FNC_BytePadRight(row.name, design.nameBytes);
    const QString name = fieldText(design, row.name);
    const QString reading = fieldText(design, row.reading);
    return design.readingFirst ? reading + gap + name + gap + number : number + gap + name + gap + reading;
}

int nameLineNumber(const NameListDesign& design, const QString& line)
{
    const QString field = design.readingFirst ? line.right(design.numberBytes) : line.left(design.numberBytes);
    // Text that is not a number gives 0, so such a line is looked up as number 0.
    return field.trimmed().toInt();
}

// Returns null when the number is gone or, in a list led by the reading, when the reading has
// changed. A changed name is not noticed, and the current one is printed. The pointer refers into
// rows and is valid only while that hash exists unchanged.
const NameRow* chosenRow(const NameListDesign& design, const QHash<int, NameRow>& rows, const QString& line)
{
    const auto found = rows.constFind(nameLineNumber(design, line));
    if (found == rows.constEnd())
        return nullptr;
    // A reading changed since the line was listed puts the line out of its place in the order.
    if (design.readingFirst && FNC_ByteLeft(line, design.fieldBytes) != fieldText(design, found->reading))
        return nullptr;
    return &*found;
}

NameListOutcome printNameList(printer::Printer& prt, const NameListDesign& design, const QStringList& lines,
                              const QString& title, const QString& printTime)
{
    ui::WaitCursor hourglass;
    DbProcedure proc(title);
    proc.setDataLine(dberr::dataLine(design.dataName));
    // The handler discards the document itself, so the Failed return below has nothing left to
    // clean up.
    proc.setOnError([&prt] {
        prt.killDoc();
        ui::resetPointer();
    });
    int missing = 0;
    const bool drawn = proc.run([&] {
        const QHash<int, NameRow> rows = rowsByNumber(readNameRows(design));
        prt.setScaleMode(printer::ScaleMode::Millimetres);
        for (qsizetype first = 0; first < lines.size(); first += kRowsPerPage) {
            if (first > 0)
                prt.newPage();
            drawPageHead(prt, design, printTime);
            // 150 lines give one page for 0 to 119 and a second for 120 to 149. With no lines the
            // loop does not run and no page head is drawn.
            const qsizetype end = std::min(lines.size(), first + kRowsPerPage);
            for (qsizetype i = first; i < end; ++i) {
                // The place comes from the line's index, so a missing row leaves a gap on the page
                // and the rows after it do not move up.
                if (const NameRow* row = chosenRow(design, rows, lines[i]))
                    drawRow(prt, design, *row, static_cast<int>(i - first));
                else
                    ++missing;
            }
        }
    });
    if (!drawn)
        return NameListOutcome::Failed;
    if (missing > 0) {
        // The wait cursor is still active here, so the pointer is reset before the operator has to
        // answer.
        ui::resetPointer();
        if (!releaseAnyway()) {
            prt.killDoc();
            return NameListOutcome::Cancelled;
        }
    }
    prt.endDoc();
    return NameListOutcome::Printed;
}

} // namespace print
