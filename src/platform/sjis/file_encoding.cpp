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

// Whether a folder's path ends in its backslash, blanks and a closing quote aside.
bool endsInBackslash(const QString& path)
{
    QString p = path.trimmed();
    if (p.endsWith(u'"') || p.endsWith(u'\''))
        p.chop(1);
    return p.endsWith(u'\\');
}

} // namespace

void EncodingJudge::add(QByteArrayView field, Text text)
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
    cp932Score_ += readingScore(asCp932, cut, text);
    utf8Score_ += readingScore(*asUtf8, cut, text);
    utf8Unstorable_ += unstorableChargeApart(*asUtf8, cut);
    if (text == Text::Folder && endsInBackslash(asCp932) != endsInBackslash(*asUtf8))
        endsFolder_ = endsInBackslash(*asUtf8) ? Encoding::Utf8 : Encoding::Cp932;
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
    // Both readings can be: the operator decides, offered UTF-8 first unless CP932 is plainly
    // the likelier, and still the likelier without the charge for kanji of the UTF-8 reading
    // that CP932 cannot store (保鏢 in UTF-8 reads in CP932 as 菫晞召): answered UTF-8 such a
    // text is refused, so that answer's mistake stores nothing, where CP932's would store the
    // garble.
    const Encoding likelier = endsFolder_.value_or(utf8Score_ < cp932Score_ ? Encoding::Utf8 : Encoding::Cp932);
    const bool cp932Plainly =
        utf8Score_ - cp932Score_ > kScoresAlike && utf8Score_ - utf8Unstorable_ > cp932Score_;
    const Encoding offered = cp932Plainly ? Encoding::Cp932 : Encoding::Utf8;
    return {Verdict::Either, firstCp932_, firstUtf8_, likelier, offered};
}

EncodingJudgement judgeField(QByteArrayView field, CutEnd cutEnd)
{
    EncodingJudge judge(cutEnd);
    judge.add(field);
    return judge.judgement();
}

} // namespace sjis
