#pragma once
// What the text of an import file is judged to be, and what the operator settled for it.
// A file whose every text is sound UTF-8 is judged whole. In a file that holds what only
// CP932 can, each line (record) whose own text is sound UTF-8 is judged again on its own, for
// one line may have been saved as UTF-8 into a CP932 file. A whole file, or such a line, that
// reads plausibly both ways is read only as the operator chose; one nobody settled (the file
// changed after the question) is refused, so that no text is stored misread unasked.

#include "platform/sjis/file_encoding.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace exchange {

// The parts a file is judged by: lines, one of which read as UTF-8 refuses the whole file
// (the CSV files), or records, each refused on its own (the partner files).
enum class FileParts { Lines, Records };

// A line or record of a CP932 file whose own text reads both ways, with the later ones that
// hold the same text.
struct BothWaysPart {
    qsizetype index = 0; // from 0, counted as the refusal messages count lines and records
    QString asCp932;     // the first text of the part whose readings differ, each way
    QString asUtf8;
    sjis::Encoding offered = sjis::Encoding::Utf8; // the reading the question offers first
    QByteArray text{};                   // the bytes the part was judged by
    std::vector<qsizetype> sameTextAt{}; // the later parts whose text is the same bytes

    // The index and every later index of the text.
    std::vector<qsizetype> indices() const;
};

// A door's own checks of the line or record at the index as read in one encoding: true when
// they leave it out. Every door hands its checks to the judgement of its file, so that a part
// they leave out under either answer is not asked about (refusedEitherWay), and to its reading
// of the file, which reads such a part in CP932, the files' own code page, so that the checks
// leave it out with their own reason.
using PartLeftOut = std::function<bool(qsizetype index, sjis::Encoding reading)>;

// True when the door's checks leave the part out whichever way it is read: asking would
// change nothing.
bool refusedEitherWay(const PartLeftOut& leftOut, qsizetype index);

struct FileJudgement {
    FileParts parts = FileParts::Lines;
    sjis::EncodingJudgement whole;
    // In file order. Only a file that holds what only CP932 can has any, and none when one of
    // its lines plainly is UTF-8 (that refuses the file whatever is chosen).
    std::vector<BothWaysPart> bothWays;

    // Adds the part at the index, judged `own` on its `text`, to the parts of its text, unless
    // the door's checks leave it out either way.
    void addBothWays(qsizetype index, const QByteArray& text, const sjis::EncodingJudgement& own,
                     const PartLeftOut& leftOut);
};

// How one part is read.
enum class PartReading { Cp932, Utf8, Unsettled };

struct EncodingChoice {
    std::optional<sjis::Encoding> file;        // for a file that reads both ways whole
    std::map<qsizetype, sjis::Encoding> parts; // for each part that reads both ways, by index

    // The choice for the part at the index; none when nobody chose.
    std::optional<sjis::Encoding> part(qsizetype index) const;
};

// How a part of a file that holds what only CP932 can is read, judged `own` on its own text,
// `chosen` the operator's choice for it.
PartReading partReading(sjis::Verdict own, std::optional<sjis::Encoding> chosen);

} // namespace exchange
