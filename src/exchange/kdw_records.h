#pragma once
// The partner system's swimmer and entry records as they lie in Swcomp.txt and Swent.txt:
// fixed records of CP932 text closed by CR LF, fields at byte offsets (0-based).

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace exchange {

// Swimmer record: 256 bytes of text and CR LF.
namespace swcomp {
constexpr int kRecordLength = 258;
struct Field {
    int offset;
    int width;
};
constexpr Field kNumber{0, 5};
constexpr Field kSex{10, 1};
constexpr Field kName{11, 16};
constexpr Field kKana{31, 18};
// Affiliations 1 to 3 start here; each holds number +0 (3), name +3 (16), kana +23 (15).
constexpr int kAffiliationStart[3] = {61, 104, 147};
constexpr Field affiliationNumber(int i) { return {kAffiliationStart[i], 3}; }
constexpr Field affiliationName(int i) { return {kAffiliationStart[i] + 3, 16}; }
constexpr Field affiliationKana(int i) { return {kAffiliationStart[i] + 23, 15}; }
constexpr Field kMainAffiliation{190, 1};
constexpr Field kSchool{191, 1};
constexpr Field kYear{192, 1};
constexpr Field kBirth{193, 6};
constexpr Field kAge{199, 2};
constexpr Field kOrganisation{205, 2};
constexpr Field kFederationCode{207, 12};
constexpr Field kNewFederationCode{222, 7};
} // namespace swcomp

// Entry record: 32 bytes of text and CR LF.
namespace swent {
constexpr int kRecordLength = 34;
constexpr swcomp::Field kNumber{0, 5};
constexpr swcomp::Field kEntryNumber{10, 2};
constexpr swcomp::Field kSex{12, 1};
constexpr swcomp::Field kStroke{13, 1};
constexpr swcomp::Field kDistance{14, 1};
constexpr swcomp::Field kClass{15, 2};
constexpr swcomp::Field kTime{17, 8};
constexpr swcomp::Field kMark{25, 1};
} // namespace swent

// One record's bytes (without CR LF) and its fields as text.
struct FixedRecord {
    QByteArray bytes;

    // The field's bytes as text; a double-byte character cut by the field's end becomes
    // a blank, so the text keeps the field's byte width.
    QString field(swcomp::Field f) const;
    // True when no byte of the field starts a double-byte character.
    bool singleByte(swcomp::Field f) const;
    // Writes an ASCII text left-aligned into a field, padded with blanks.
    void setField(swcomp::Field f, const QByteArray& ascii);
};

// A file's records: each of the record length and closed by CR LF; a last record whose CR LF
// is missing counts, a shorter part at the end is ignored. Each file holds at most this many
// records.
constexpr int kMaxRecords = 32767;
struct RecordFile {
    std::vector<FixedRecord> records;
    QString error; // empty when read; otherwise why not
};
// A file whose records do not each end in CR LF at their length (LF line ends, a record
// shorter or longer than the rest) cannot be read as records; its error names the first such.
RecordFile readRecordFile(const QString& path, int recordLength);
std::vector<FixedRecord> splitRecords(const QByteArray& data, int recordLength);
// The number (1 the first) of the first record that does not end in CR LF; 0 when all do.
int firstMisplacedRecord(const QByteArray& data, int recordLength);

} // namespace exchange
