#pragma once
// A meet for the report entries: the meet database of the fixture (settings, swimmers,
// teams, programme and seats of every kind the lists print) opened as the program's meet,
// a private copy of the program's PRINT.MDB as the work database, the installed templates
// as the report folder, and prints going to PDF files in a folder of the test's own.

#include "longest_texts.h"
#include "meet_fixture.h"
#include "platform/report/report_control.h"

#include <QTemporaryDir>

#include <memory>

namespace reports::test {

// The fixture meet's SQL; tests add their own lines after it.
QString meetSql();

using testsupport::kLongestAffiliation;
using testsupport::kLongestName;
// Gives swimmers 101 and 201 (an individual entrant and a relay's first leg) the longest name
// and first affiliation.
inline QString longNamesSql()
{
    return testsupport::longestNamesSql(QStringLiteral("101, 201"));
}

class ReportMeet {
public:
    explicit ReportMeet(const QString& extraSql = {});
    ~ReportMeet();
    ReportMeet(const ReportMeet&) = delete;
    ReportMeet& operator=(const ReportMeet&) = delete;

    const testsupport::MeetDatabase& database() const { return meet_; }
    // Rows of a work table as they stand now.
    int workRows(const QString& table) const;
    QString printPath() const { return printPath_; }

private:
    QTemporaryDir dir_;
    testsupport::MeetDatabase meet_;
    std::unique_ptr<testsupport::OpenedMeet> opened_;
    QString printPath_;
};

// A report control that keeps what each print read from the work table.
struct CapturingControl {
    // refuse: the print stops with an error once the rows are read (no page is drawn).
    explicit CapturingControl(bool refuse = false);
    report::ReportControl control;
    std::vector<report::RowTable> printed;
};

// One line per row: numbers bare, texts in quotes, null "~"; trailing nulls left out.
QString dump(const report::RowTable& table, int columns = 20);

// Checks that the control's last print used the template and that its PDF text holds every
// expected text (blanks between columns taken as one); ZU_KEEP_PDF names a folder to keep it in.
void expectPrintedText(const report::ReportControl& control, const QString& templateName, const QStringList& expected);

// Compares with tests/reports/golden/<name>.txt (ZU_UPDATE_GOLDEN=1 rewrites the file).
void expectGolden(const QString& text, const QString& name);

} // namespace reports::test
