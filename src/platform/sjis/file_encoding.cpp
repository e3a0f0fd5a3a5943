#include "platform/sjis/file_encoding.h"

#include "platform/sjis/code_range.h"
#include "platform/sjis/cp932.h"
#include "platform/sjis/reading_score.h"


#include <algorithm>

namespace sjis {

namespace {

bool isLeadByte(unsigned char b)
{
    return within(b, 0x81, 0x9F) || within(b, 0xE0, 0xFC);
}

bool beyondAscii(QByteArrayView bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) >= 0x80; });
}

// The CP932 text of a field; a lead byte cut off by the field's end reads as nothing.
QString cp932Reading(QByteArrayView field, CutEnd cutEnd)
{
    qsizetype end = field.size();
    if (cutEnd == CutEnd::Allowed) {
        for (qsizetype i = 0; i < field.size(); ++i) {
            if (isLeadByte(static_cast<unsigned char>(field[i])) && ++i == field.size())
                end = field.size() - 1;
        }
    }
    return fromCp932(field.first(end).toByteArray());
}

} // namespace

void EncodingJudge::add(QByteArrayView field)
{
    if (!beyondAscii(field))
        return; // ASCII reads alike in both
    beyondAscii_ = true;
    if (!utf8Sound_)
        return; // the file is CP932 already
    const std::optional<QString> asUtf8 = soundUtf8Reading(field, cutEnd_);
    // A field whose only byte beyond ASCII is a character cut at its end shows no UTF-8.
    if (!asUtf8 || std::all_of(asUtf8->begin(), asUtf8->end(), [](QChar c) { return c.unicode() < 0x80; })) {
        utf8Sound_ = false;
        return;
    }
    const QString asCp932 = cp932Reading(field, cutEnd_);
    if (asCp932.contains(QChar(QChar::ReplacementCharacter)))
        cp932Readable_ = false;
    // The last character of a field cut to its width (its last byte no blank) may be what the
    // cut left of another: it is not weighed.
    const bool cut = cutEnd_ == CutEnd::Allowed && field.back() != ' ';
    cp932Score_ += readingScore(asCp932, cut);
    utf8Score_ += readingScore(*asUtf8, cut);
    if (firstCp932_.isEmpty() && asCp932 != *asUtf8) {
        firstCp932_ = asCp932.trimmed();
        firstUtf8_ = asUtf8->trimmed();
    }
}

EncodingJudgement EncodingJudge::judgement() const
{
    if (!beyondAscii_ || !utf8Sound_)
        return {Verdict::Cp932, {}, {}};
    if (!cp932Readable_)
        return {Verdict::Utf8, {}, {}};
    // Both readings can be: the operator decides, offered the likelier first.
    return {Verdict::Either, firstCp932_, firstUtf8_, utf8Score_ < cp932Score_ ? Encoding::Utf8 : Encoding::Cp932};
}

EncodingJudgement judgeField(QByteArrayView field, CutEnd cutEnd)
{
    EncodingJudge judge(cutEnd);
    judge.add(field);
    return judge.judgement();
}

} // namespace sjis
