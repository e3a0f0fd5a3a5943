#pragma once
// Which encoding a file was written in, judged once for the whole file from the text fields
// it holds. Short texts are often valid in both encodings (佐藤SC in UTF-8 reads in CP932 as
// "菴占陸SC", 莉望 in CP932 reads in UTF-8 as "他]"). A reading is set aside only where it
// cannot be: bytes CP932 cannot read, bytes that are no sound UTF-8 (soundUtf8Reading). Between
// two readings that both can be, nothing decides unasked, however odd one of them looks: the
// operator is asked, and the reading offered first is CP932 only where readingScore finds it
// plainly the likelier; where the scores cannot tell them apart it is UTF-8, whose wrong
// answer at an import refuses the file and stores nothing, where CP932's would store garbled
// names. So too where the UTF-8 reading holds a kanji CP932 cannot store unless CP932 is the
// likelier without that charge: answered UTF-8 such a text is refused, whichever encoding it
// was written in, so that answer's mistake stores nothing.

#include "platform/sjis/reading_score.h"
#include "platform/sjis/utf8.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace sjis {

enum class Encoding { Cp932, Utf8 };

enum class Verdict {
    Cp932,  // plain ASCII, or read as CP932
    Utf8,   // read as UTF-8
    Either, // both readings can be: the operator decides
};

// How far apart the scores of the two readings must lie for readingScore to tell them apart.
// Measured on the dictionary texts and the team names made of them: the CP932 reading of a
// UTF-8 text never scores lower than the text but for ties (and one dictionary oddity), and
// the UTF-8 reading of sound CP932 at least 2 higher but for a few words whose UTF-8 reading
// is a kanji and a team's letter (蜃気 as 凋C) and lone half-width kana (ﾂｴ as ´).
inline constexpr long kScoresAlike = 1;

struct EncodingJudgement {
    Verdict verdict = Verdict::Cp932;
    // With Either: the first field whose readings differ, as each encoding reads it.
    QString asCp932;
    QString asUtf8;
    // With Either: the reading whose fields score lower together by readingScore, CP932 on a
    // tie (the files' own code page); the UTF-8 reading where a folder's path ends in its
    // backslash only as UTF-8 (\\SV\SWIM\偃\ in CP932 reads 蛛ソ, the backslash taken in).
    Encoding likelier = Encoding::Cp932;
    // With Either: the reading an import's question offers first: CP932 only where it scores
    // lower than UTF-8 by more than kScoresAlike, and lower still with the UTF-8 reading's
    // charge for kanji CP932 cannot store (unstorableChargeApart) left aside; else UTF-8.
    Encoding offered = Encoding::Utf8;
};

// The fields of one file, added one by one (an item of a line, a name field of a record, a
// line of a settings file), judged together.
class EncodingJudge {
public:
    // With CutEnd::Allowed each field is one its writer may have cut to its width: its last
    // character may be half of one and tells nothing against either reading.
    explicit EncodingJudge(CutEnd cutEnd = CutEnd::Refused) : cutEnd_(cutEnd) {}

    // A folder's path (Text::Folder) ends in a backslash: a reading that does while the other
    // does not is the file's.
    void add(QByteArrayView field, Text text = Text::Name);
    EncodingJudgement judgement() const;
    // False once a field is no sound UTF-8: the file holds what only CP932 can.
    bool utf8Sound() const { return utf8Sound_; }

private:
    CutEnd cutEnd_;
    bool beyondAscii_ = false;
    bool utf8Sound_ = true;
    bool cp932Readable_ = true; // no byte CP932 cannot read
    long cp932Score_ = 0;       // readingScore of each reading, over the fields so far
    long utf8Score_ = 0;
    long utf8Unstorable_ = 0;            // of utf8Score_, the charge unstorableChargeApart sets apart
    std::optional<Encoding> endsFolder_; // the reading in which a folder's path ends in its backslash
    QString firstCp932_;
    QString firstUtf8_;
};

// One field (or line) judged alone.
EncodingJudgement judgeField(QByteArrayView field, CutEnd cutEnd = CutEnd::Refused);

} // namespace sjis
