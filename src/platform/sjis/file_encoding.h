#pragma once
// Which encoding a file was written in, judged once for the whole file from the text fields
// it holds. Short texts are often valid in both encodings (佐藤SC in UTF-8 reads in CP932 as
// "菴占陸SC", 莉望 in CP932 reads in UTF-8 as "他]"), and both readings are then judged by the
// same rule, each by the characters it itself holds: a reading is set aside only for a
// character no Japanese name, word, place or team name holds. These are, closed:
//   - in either reading, the half-width ideographic punctuation ｡ ｢ ｣ ､; the spacing accents
//     ´ ¨ ｀ ＾ ￣; the logic, set and calculus signs ∀ ∃ ∂ ∇ ∈ ∋ ⊆ ⊇ ⊂ ⊃ ∪ ∩ ∧ ∨ ¬ ￢ ⇒ ⇔ ∠
//     ⊥ ⌒ ≡ ≒ ≪ ≫ √ ∽ ∝ ∵ ∴ ∫ ∬ ∮ ∑ ∟ ⊿; the marks § ¶ † ‡ ‰ ※ 〒; box drawing (─ │ ┌ …);
//     the ASCII signs ^ ` { | } (not @ [ ] ~ _ \, which club names and paths may hold);
//   - in the UTF-8 reading, a character no sound UTF-8 text holds (soundUtf8Reading);
//   - in the CP932 reading, bytes CP932 cannot read.
// Nothing else tells against a reading: not how rare its kanji are, not how it lines up with
// the other reading's characters, not a letter, sign or half-width kana beside a kanji (神戸高A,
// 柏_SC, 名古屋s.c., ﾅイ are all names). A reading is taken unasked only when the other holds a
// character of that list and it holds none; otherwise the file is left for the operator to
// decide, CP932 the default.

#include "platform/sjis/utf8.h"

#include <QByteArrayView>
#include <QString>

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
    // With CutEnd::Allowed each field is one its writer may have cut to its width: its last
    // character may be half of one and tells nothing against either reading.
    explicit EncodingJudge(CutEnd cutEnd = CutEnd::Refused) : cutEnd_(cutEnd) {}

    void add(QByteArrayView field);
    EncodingJudgement judgement() const;
    // False once a field is no sound UTF-8: the file holds what only CP932 can.
    bool utf8Sound() const { return utf8Sound_; }

private:
    CutEnd cutEnd_;
    bool beyondAscii_ = false;
    bool utf8Sound_ = true;
    bool cp932Readable_ = true;  // no byte CP932 cannot read
    bool cp932HoldsNoName_ = false; // a character of the closed list in the CP932 reading
    bool utf8HoldsNoName_ = false;
    QString firstCp932_;
    QString firstUtf8_;
};

// One field (or line) judged alone.
EncodingJudgement judgeField(QByteArrayView field, CutEnd cutEnd = CutEnd::Refused);

// True for a character of the closed list above that either reading may hold.
bool isNoNameCharacter(char32_t c);

} // namespace sjis
