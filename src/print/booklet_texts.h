#pragma once
// The texts of the programme booklet, built byte for byte in CP932 widths: event headings,
// heat headings, lane cells, result fields and record lines. Pure functions of the edition
// and the rows read.

#include "print/booklet_edition.h"
#include "print/booklet_queue.h"

#include "common/printer_helpers.h"

#include <QString>
#include <QVariant>

#include <array>

namespace print::booklet {

// One programme row, fields as stored.
struct EventRow {
    int event = 0;
    QVariant printNo, sex, distance, stroke, round, classNo, heats;
};

// One swimmer as the lane cell shows it.
struct SwimmerRow {
    QVariant name;
    QString affiliation; // 16 bytes, as the meet's choice of affiliation gives it
    QVariant school, year;
};

// One record with its name, as the record line shows it.
struct RecordRow {
    QVariant name, time, date, holder, affiliation, venue;
};

BlockKind blockKind(const HeatKey& key, Mode mode);

// The lane number in two characters.
QString laneNumber(int lane);

struct HeatHeading {
    QString line;        // printed bold above the lanes
    QString emptyLane;   // lane cell of a lane without a row, after its number
    QString emptyResult; // result field of such a lane
};
HeatHeading heatHeading(const Edition& edition, BlockKind kind, const HeatKey& key);

// The result field of a lane with a row.
QString resultField(BlockKind kind);

// Lane cells of a lane with a row; a null swimmer or team is one without a master row. The
// swimmer's name and affiliation and the legs' names are fields that print them whole.
// schoolSetting: the meet's `学校` (1 school and year, 2 year only, 3 none).
FieldLine swimmerCell(const Edition& edition, BlockKind kind, int lane, const SwimmerRow* swimmer,
                    short schoolSetting);
// A relay's cell shows its legs' names (blanks where unknown) and after the legs the
// team's school in 4 bytes (blanks when not printed).
FieldLine teamCell(const Edition& edition, int lane, const QVariant* teamName, const std::array<QVariant, 4>& legs = {},
                   const QString& school = QStringLiteral("    "));

// Heading line of an event in the continuous modes (51 bytes, a relay's 62).
QString eventHeadingLine(const EventRow& row, const HeatKey& key);
// Heading of the one-event band, with the page mark of a heat round.
QString bandHeadingLine(const Edition& edition, const EventRow& row, const HeatKey& key, int page);
// A record line in full (102 bytes, 110 in an edition with a wider venue).
QString recordLine(const Edition& edition, const RecordRow& record);
// The compact line of the continuous headings: name, "記録" and time of each record.
QString compactRecordLine(const std::array<QString, 2>& lines);

} // namespace print::booklet
