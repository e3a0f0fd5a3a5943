#pragma once
// Which encoding a file was written in, judged once for the whole file from the text fields
// it holds. Short texts are often valid in both encodings (佐藤SC in UTF-8 reads in CP932 as
// "菴占陸SC", 莉望 in CP932 reads in UTF-8 as "他]"), so where both readings hold, each is
// weighed by how common its characters are within the fields they fill, and a file that
// reads plausibly both ways is left for the operator to decide.

#include "platform/sjis/utf8.h"

#include <QByteArrayView>
#include <QString>

#include <vector>

namespace sjis {

enum class Encoding { Cp932, Utf8 };

enum class Verdict {
    Cp932,  // plain ASCII, or read as CP932
    Utf8,   // read as UTF-8
    Either, // both readings are plausible: the operator decides
};

struct EncodingJudgement {
    Verdict verdict = Verdict::Cp932;
    // With Either: the first field whose readings differ, as each encoding reads it.
    QString asCp932;
    QString asUtf8;
};

// The fields of one file, added one by one (an item of a line, a name field of a record, a
// line of a settings file), judged together.
class EncodingJudge {
public:
    explicit EncodingJudge(CutEnd cutEnd = CutEnd::Refused) : cutEnd_(cutEnd) {}

    void add(QByteArrayView field);
    EncodingJudgement judgement() const;
    // False once a field is no sound UTF-8: the file holds what only CP932 can.
    bool utf8Sound() const { return utf8Sound_; }

private:
    CutEnd cutEnd_;
    bool beyondAscii_ = false;
    bool utf8Sound_ = true;
    bool cp932Readable_ = true;   // no byte CP932 cannot read
    bool cp932UserDefined_ = false; // a user-defined character in the CP932 reading
    bool cp932Odd_ = false;         // a reading holds what no name or word holds
    bool utf8Odd_ = false;
    int cp932Cost_ = 0;
    int utf8Cost_ = 0;
    bool utf8HoldsKanjiCp932Lacks_ = false;
    QString firstCp932_;
    QString firstUtf8_;
};

// One field (or line) judged alone.
EncodingJudgement judgeField(QByteArrayView field, CutEnd cutEnd = CutEnd::Refused);

// How unusual a reading's characters are for Japanese or Western text, within one field:
// 0 for ASCII, kana and the common kanji; more for rare kanji, odd symbols, half-width kana
// beside full-width characters, a lone ASCII sign glued to a kanji.
int readingCost(QStringView field);
// The same for the UTF-8 reading of a field, knowing which of its characters (by index) the
// CP932 reading of the same bytes takes into a double-byte character.
int readingCost(QStringView field, const std::vector<bool>& takenByOtherReading);

} // namespace sjis
