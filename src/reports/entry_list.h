#pragma once
// Entry lists by event: the swimmers entered (or the relay teams) chosen by sex, stroke,
// distance and class, printed on the screen's report control through 参加一覧印刷; one event,
// or every preliminary and timed-final event in one pass.

#include <QString>

#include <vector>

namespace report {
class ReportControl;
}

namespace reports {

// The request of the list being printed.
struct EntryListRequest {
    report::ReportControl* control = nullptr;
    int event = 0; // printed only; 0 prints no number
    int sex = 0;   // 3 selects every sex
    int classNo = 0;
    int relayMode = 0;
    QString stroke, distance, round; // trimmed
};

inline EntryListRequest gSanka;

// Statuses of one list.
enum EntryListStatus : short {
    kEntryPrinted = 0,
    kEntryNone = 1,
    kEntryPrintFailed = 2,
    kEntrySwimmersNone = 4
};

} // namespace reports

// Prints the list(s) the relay mode asks for and shows the outcome itself; always 0.
short FNC_SankaIchiranPrt(report::ReportControl& control, short nEvent, short nSex, const QString& sStroke,
                          const QString& sDistance, const QString& sRound, short nClass, short nRelayMode);
// Swimmer list / relay-team list of gSanka: 0 printed, 1 nothing selected, 2 print refused.
short FNC_SankaKojinFill();
short FNC_SankaTeamFill();
// Every preliminary and timed-final event (or, without any, every group of each stroke).
void SUB_SankaAllPrt(bool bClass);
