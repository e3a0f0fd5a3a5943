#pragma once
// The programme list's data and print run: reading the programme for the lists, the
// print-number setting, and the run that writes the chosen events into the work table
// `プログラム印刷` of PRINT.MDB in list order and prints it through its template.

#include "print/programme_list_lines.h"

#include <QDateTime>
#include <QStringList>

#include <optional>
#include <vector>

namespace report {
class ReportControl;
}

namespace print {

// The programme rows the lists show: with class division only events whose class exists.
// Database errors reach the caller.
std::vector<ProgrammeRow> readProgramme(bool classDivision);

// The list lines of every row, in the layout given.
QStringList programmeLines(const std::vector<ProgrammeRow>& rows, bool classDivision, ProgrammeLayout layout);

// 印刷用競技番号 = 1; nullopt when `大会設定` does not hold exactly one row or after a
// database error, which is shown under the title first.
std::optional<bool> printNumbersInUse(const QString& title);

// "予選" and "決勝" spaced for the printed list ("予  選", "決  勝"); other rounds unchanged.
QString spacedRound(const QVariant& round);

// The work-table row of one chosen event (フィールド1 to フィールド13).
std::vector<QVariant> programmeWorkRow(const ProgrammeRow& row, int position, const QString& className,
                                       bool numberOrder, const QString& printTime);

// The template and the formula of a run.
QString programmeTemplate(bool printNumbers);
QString programmeClassFormula(bool classDivision);

enum class ProgrammeRunResult {
    Printed,
    NothingChosen,      // "印刷項目が選択されていません。" shown
    SettingsUnreadable, // "大会設定読み込み時のエラー" shown
    Stale,              // a chosen event is gone: the message shown, nothing printed
    Failed,             // a database or report error, shown by the convention
};

struct ProgrammeRunRequest {
    QStringList chosenLines; // the chosen list, in its order
    bool numberOrder = true;
    QString title;           // the screen's caption
    QDateTime now = QDateTime::currentDateTime();
};

ProgrammeRunResult runProgrammeList(report::ReportControl& control, const ProgrammeRunRequest& request);

} // namespace print
