#pragma once
// The drawn name lists: affiliations (所属) and organisations (団体 or 加盟団体), chosen in two
// pick lists and drawn 120 rows a page in two blocks of 60. One design serves every list;
// what differs between them (table, line format, page layout) is a NameListDesign.

#include "platform/printer/printer.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace print {

enum class NameField { Number, Name, Reading };

// One column of the page: its heading and where heading and values stand in each block (mm).
struct NameColumn {
    NameField field;
    QString heading;
    double headingLeftX, headingRightX;
    double leftX, rightX;
};

struct NameHeadText {
    double x, y, size;
    QString text;
};

struct NameRow {
    int number = 0;
    QString name;
    QString reading;
};

struct NameListDesign {
    QString table;
    QString numberField, nameField, readingField; // no reading field: an empty text stands in
    QString dataName;                             // names the data in database error messages
    // Pick-list line: number right-aligned in numberBytes; fixed fields cut or padded to
    // fieldBytes each, otherwise the name only, padded to at least nameBytes.
    int numberBytes = 4;
    int fieldBytes = 0;
    int nameBytes = 12;
    bool readingFirst = false; // reading order: the line starts with the reading, ends with the number
    // Page layout, millimetres from the top-left corner of the printable area.
    double frameTop = 0, headRuleY = 0, columnRuleY = 0, headingY = 0, firstRowY = 0;
    std::vector<NameColumn> columns;
    // The head texts of a page, from the time of printing and the page number.
    std::vector<NameHeadText> (*headTexts)(const QString& printTime, int page) = nullptr;
};

NameListDesign affiliationDesign(bool byReading);
NameListDesign organisationDesign(bool memberBodies);

// Every row of the design's table, in number order.
std::vector<NameRow> readNameRows(const NameListDesign& design);
QHash<int, NameRow> rowsByNumber(const std::vector<NameRow>& rows);

QString nameListLine(const NameListDesign& design, const NameRow& row);

// The number a pick-list line carries.
int nameLineNumber(const NameListDesign& design, const QString& line);

// The row a chosen line stands for: the row of the number it carries, unless that row is gone
// or, in reading order, its reading no longer begins as the line's does.
const NameRow* chosenRow(const NameListDesign& design, const QHash<int, NameRow>& rows, const QString& line);

enum class NameListOutcome { Printed, Cancelled, Failed };

// Draws the chosen lines as one document, released only at its end. Lines whose row is gone
// leave their row empty and bring a question after the last page; Cancel or a failure
// discards the document. Errors are reported under the title.
NameListOutcome printNameList(printer::Printer& prt, const NameListDesign& design, const QStringList& lines,
                              const QString& title, const QString& printTime);

} // namespace print
