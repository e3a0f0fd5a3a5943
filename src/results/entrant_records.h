#pragma once
// The fixed-width swimmer and relay-team records of the entry screen's lanes and the lane
// texts built from them. Byte positions (1-based, code page 932):
//   swimmer: 1 name(30) 31 kana(30) 61 affiliation(16) 77 its kana(16) 93 organisation(6)
//            99 school(4) 103 year digit(1) 104 birth date(10) 114 member code(12)
//            126 new member code(7) 133 swimmer number(5, right-aligned)
//            live screens only: 138 sex(1) 139 Kokutai_Flg affiliation(16) 155 its kana(16)
//   team:    1 name(30) 31 reading(14) 45 organisation(6) 51 school(4) 55 team number(4,
//            right-aligned) 59 sex(1) 60 four legs' names(12 each) 108 lead-off's school(4)
#include "common/byte_text.h"

#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>

namespace dao {
class RowReader;
}

namespace results {

constexpr int kEntrantBlankWidth = 255;
constexpr int kSwimmerNumberPos = 133;
constexpr int kTeamNumberPos = 55;

// The swimmer columns a swimmer record is read from, in the order swimmerColumns() names them.
enum class SwimmerColumn {
    Number, Name, Kana, School, Year, BirthDate, MemberCode, NewMemberCode, Sex, MainAffiliation, OrganisationNo,
    Affiliation1, Affiliation2, Affiliation3, AffiliationKana1, AffiliationKana2, AffiliationKana3
};
QString swimmerColumns();

struct TeamFields {
    QVariant number, name, reading, memberBodyNo, school, sex;
};

// The organisation name by kind (1 member body, 2 registered organisation) and number;
// empty when not found.
using OrganisationNames = std::function<QString(short kind, int number)>;

struct RecordSettings {
    short affiliationForBoth = 1; // 選手使用所属: the affiliation used when 主所属 is 4
    short organisationKind = 3;   // 団体名: 1 member body, 2 registered organisation, 3 none
    // A relay team names its organisation only for a member-body number above this one: the
    // online heat screen names body 1 too, the entry screen and the scoreboards do not.
    short teamOrganisationAbove = 1;
    // The live screens' swimmer text goes on after the swimmer number with the sex digit and
    // the affiliation chosen by Kokutai_Flg (1-3; blanks for any other value).
    bool liveText = false;
    short kokutaiFlg = 0;
};

// An organisation a record names: kind 1 member body, 2 registered organisation.
struct OrganisationRef {
    short kind = 0;
    int number = 0;
};

// A swimmer's record built from the current row of a reader of swimmerColumns(), but for its
// organisation's name: the names are read for all of a heat's swimmers at once, after them.
class SwimmerRecord {
public:
    SwimmerRecord(const dao::RowReader& row, const RecordSettings& settings);

    // The organisation whose name the record takes; none for blanks.
    const std::optional<OrganisationRef>& organisation() const { return organisation_; }
    // The record with that name (empty when unknown: blanks) in its place.
    QString withOrganisation(const QString& name) const;

private:
    QString text_; // the organisation's bytes blank
    qsizetype organisationAt_ = 0;
    std::optional<OrganisationRef> organisation_;
};

// legRecords[1..4]: the legs' swimmer records, empty for an empty or unknown leg.
QString teamRecord(const TeamFields& t, const std::array<QString, 5>& legRecords, const RecordSettings& settings,
                   const OrganisationNames& names);

// A record of blanks that still carries the entrant's number, for an entrant the register
// no longer holds: the lane keeps its swimmer or team when saved.
QString missingEntrantRecord(int number, bool relay);

// The lane texts: the name first (12 bytes), then the details the screen shows. Each reads
// its record cut by bytes; a caller with several to take from one record cuts it once
// (ByteRecord) and passes that.
QString swimmerLaneText(const ByteRecord& record);
QString teamLaneText(const ByteRecord& record);
// The online heat screen's display line of a swimmer or relay-team record.
QString onlineLaneText(const ByteRecord& record, bool relay);
// The school pair of the record judgement (goal, intermediate split).
QString swimmerSchoolPair(const ByteRecord& record);
QString teamSchoolPair(const ByteRecord& record);

// The entrant number stored in a lane's record (0 when blank).
int entrantNumber(const ByteRecord& record, bool relay);
inline int entrantNumber(const QString& record, bool relay) { return entrantNumber(ByteRecord(record), relay); }

// A lane's entrant record with the entrant number it carries, read from it once: every load
// and save of the lane asks for the number.
class EntrantRecord {
public:
    EntrantRecord() = default;
    EntrantRecord(const QString& text, bool relay) : EntrantRecord(ByteRecord(text), relay) {}
    EntrantRecord(const ByteRecord& record, bool relay) : text_(record.text()), number_(entrantNumber(record, relay)) {}
    // A lane without an entrant.
    static EntrantRecord blank();

    const QString& text() const { return text_; }
    int number() const { return number_; }
    bool operator==(const EntrantRecord&) const = default;

private:
    EntrantRecord(const QString& text, int number) : text_(text), number_(number) {}

    QString text_;
    int number_ = 0;
};

} // namespace results
