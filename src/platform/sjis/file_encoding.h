#pragma once
// Which encoding a file was written in, judged once for the whole file from the text fields
// it holds. Short texts are often valid in both encodings (佐藤SC in UTF-8 reads in CP932 as
// "菴占陸SC", 莉望 in CP932 reads in UTF-8 as "他]"). A reading is set aside only where it
// cannot be: bytes CP932 cannot read, bytes that are no sound UTF-8 (soundUtf8Reading). Between
// two readings that both can be, nothing decides unasked, however odd one of them looks: the
// operator is asked, and the likelier reading by readingScore is offered first.

#include "platform/sjis/utf8.h"

#include <QByteArrayView>
#include <QString>

namespace sjis {

enum class Encoding { Cp932, Utf8 };

enum class Verdict {
    Cp932,  // plain ASCII, or read as CP932
    Utf8,   // read as UTF-8
    Either, // both readings can be: the operator decides
};

struct EncodingJudgement {
    Verdict verdict = Verdict::Cp932;
    // With Either: the first field whose readings differ, as each encoding reads it.
    QString asCp932;
    QString asUtf8;
    // With Either: the reading whose fields score lower together by readingScore, CP932 on a
    // tie (the files' own code page).
    Encoding likelier = Encoding::Cp932;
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
    bool cp932Readable_ = true; // no byte CP932 cannot read
    long cp932Score_ = 0;       // readingScore of each reading, over the fields so far
    long utf8Score_ = 0;
    QString firstCp932_;
    QString firstUtf8_;
};

// One field (or line) judged alone.
EncodingJudgement judgeField(QByteArrayView field, CutEnd cutEnd = CutEnd::Refused);

} // namespace sjis
