#pragma once
// The rules of the record settings that need no database: the stroke and distance choices,
// which distances a stroke allows, the lines of the record and standard-time lists and the
// check of the record-name lists.

#include <QString>

#include <array>

namespace records {

// Choice positions: sex 0-1 (男子, 女子), stroke 0-6 in code order, distance 0-7 with 300 m last.
QString sexText(int position);
QString strokeText(int position);   // "自由形" .. "メドレーリレー", no padding
QString distanceText(int position); // "  25m" .. " 300m"
// Position of a stored text in its choice, -1 when none equals it.
int strokePosition(const QString& stroke);
int distancePosition(const QString& distance);

// The refusal when the stroke does not swim the distance, empty when it does.
QString distanceRefusal(int strokePosition, int distancePosition);

// The stored fields a list line shows.
struct RecordRow {
    QString stroke, distance, time, date, holder, affiliation, venue;
};
// 114 bytes: stroke half-width in 9, distance and time right-aligned, date right-aligned
// in 10 (blanks when wider), holder 30, affiliation 16, venue 30, one blank between.
QString recordListLine(const RecordRow& row);
// 31 bytes: stroke as stored in 14, two blanks, distance in 5, two blanks, time in 8.
QString standardListLine(const RecordRow& row);
// The stroke and distance a line shows, as the look-up of the line's row takes them.
struct LineKey {
    QString stroke, distance;
};
LineKey recordLineKey(const QString& line);
LineKey standardLineKey(const QString& line);
// Stroke texts equal without regard to character width ("ﾊﾞﾀﾌﾗｲ" = "バタフライ").
bool sameStroke(const QString& a, const QString& b);

// One slot of a record-name list as its boxes hold it.
struct NameSlot {
    QString name, kana, target;
    bool operator==(const NameSlot&) const = default;
};
using NameList = std::array<NameSlot, 10>;

// The first fault of the general list, then of the class slots; code 0 none, 1-3 general,
// 4 class slots typed while no class is shown (registering passes it), 5-7 class. `slot`
// is 1-10.
struct NameFault {
    int code = 0;
    int slot = 0;
};
NameFault checkNameLists(const NameList& general, const NameList& classSlots, bool classShown);
// The operator's message of a fault other than 0 and 4; focusTarget when the focus goes to
// the slot's 対象 rather than its name.
QString nameFaultMessage(const NameFault& fault);
bool nameFaultFocusTarget(const NameFault& fault);

} // namespace records
