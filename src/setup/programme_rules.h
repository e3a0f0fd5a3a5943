#pragma once
// Rules of the programme screen that need no widget: the checks before an event is
// saved, the values it is saved with, the list line, and what the edit row counts
// as unchanged. The screen copies its boxes into ProgrammeInput and acts on the verdict.

#include <QString>
#include <QVariant>

#include <array>
#include <functional>

#include "platform/ui/message_box.h"

namespace setup {

// The edit row of the programme screen. Positions are those of the fixed box orders
// (sex 0..2, stroke 0..6, distance 0..7, round 0..5); -1 means no entry chosen.
struct ProgrammeInput {
    QString number;
    QString printed;
    int sex = -1;
    int stroke = -1;
    int distance = -1;
    int round = -1;
    QString heats;
    int classNo = -1; // number carried by the chosen class entry, -1 none
    QString date;
    QString time;
};

// What the checks read of the settings cache when they run.
struct ProgrammeSettings {
    bool classesInUse = false;
    bool printedInUse = false;
    QString periodFirst; // "yyyy/mm/dd" or blanks
    QString periodLast;
    int pool = 1;
};

enum class ProgrammeField { None, Number, Printed, Sex, Stroke, Distance, Round, Heats, Class, Date, Time };

struct ProgrammeVerdict {
    enum class Kind {
        Pass,
        Refuse,            // show the message, refuse
        RefuseNoPeriod,    // show the message, open the meet-name screen, refuse
        AskCourseLength,   // ask the message (Yes passes, No refuses)
    };
    Kind kind = Kind::Pass;
    QString message;
    ui::MsgIcon icon = ui::MsgIcon::Exclamation;
    ProgrammeField focus = ProgrammeField::None;
};

ProgrammeVerdict checkProgrammeInput(const ProgrammeInput& input, const ProgrammeSettings& settings);

// The box orders and their stored texts.
const QStringList& sexTexts();
const QStringList& strokeTexts();
const QStringList& distanceTexts();
const QStringList& roundTexts();

// True for the rounds that set the heats box to 1 when chosen.
bool roundSetsOneHeat(int round);

// A valid time of day typed as "h:mm" or "hh:mm"; the stored form is "hh:nn".
bool isValidClockTime(const QString& text);
QString clockTimeText(const QString& text); // "hh:nn", empty for an empty box
// The stored date: the box's valid "yyyy/mm/dd" text, empty for an empty box.
QString programmeDateText(const QString& text);

// The row values an event is saved with.
struct ProgrammeRow {
    int number = 0;
    int printedNumber = 0;
    int sex = 0;
    QString stroke;
    QString distance;
    QString round;
    int heats = 0;
    int classNo = 0;
    QString date;
    QString time;
};
// printedMax: 999 for registration, 99 for a placed insertion or copy.
ProgrammeRow programmeRowFor(const ProgrammeInput& input, int eventNumber, const ProgrammeSettings& settings,
                             int printedMax);

// A stored row as read from the table (fields may be null).
struct StoredEvent {
    QVariant number, printed, sex, stroke, distance, round, heats, classNo, date, time;
};

// The 90-byte list line. className gives the class box's name for a number (empty when none).
QString programmeListLine(const StoredEvent& row, bool printedInUse, bool classesInUse,
                          const std::function<QString(int)>& className);

// Where each field of the list line starts, in bytes: number, printed number, sex, stroke,
// distance, round, heats, class, date, time.
std::array<int, 10> programmeListColumns();

// The change check: true when the edit row matches what is stored (or, with no stored
// row, holds only what clearing the fields puts there).
bool programmeUnchanged(const ProgrammeInput& input, const StoredEvent* stored, int currentNumber,
                        const ProgrammeSettings& settings);

} // namespace setup
