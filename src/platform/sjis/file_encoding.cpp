#include "platform/sjis/file_encoding.h"

#include "platform/sjis/cp932.h"

#include <QList>

#include <algorithm>
#include <string>
#include <string_view>

namespace sjis {

namespace {

bool within(char32_t c, char32_t low, char32_t high)
{
    return c >= low && c <= high;
}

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

// Whether a reading holds a character of the closed list. The last character of a field cut
// to its width (its last byte no blank) may be what the cut left of another: it is not
// weighed.
bool holdsNoNameCharacter(const QString& reading, bool lastMayBeCut)
{
    QList<uint> codes = reading.toUcs4();
    if (lastMayBeCut && !codes.isEmpty())
        codes.removeLast();
    return std::any_of(codes.begin(), codes.end(), [](uint c) { return isNoNameCharacter(c); });
}

} // namespace

bool isNoNameCharacter(char32_t c)
{
    static constexpr std::u32string_view list =
        U"｡｢｣､"                                           // half-width ideographic punctuation
        U"´¨｀＾￣"                                        // spacing accents
        U"∀∃∂∇∈∋⊆⊇⊂⊃∪∩∧∨¬￢⇒⇔∠⊥⌒≡≒≪≫√∽∝∵∴∫∬∮∑∟⊿" // logic, set and calculus signs
        U"§¶†‡‰※〒"
        U"^`{|}"; // ASCII signs of programs, not of names (隨處 reads in UTF-8 as 笙|)
    // Every character of every field read is looked up here: search the list sorted, not in order.
    static const std::u32string sorted = [] {
        std::u32string characters(list);
        std::sort(characters.begin(), characters.end());
        return characters;
    }();
    return within(c, 0x2500, 0x257F) || std::binary_search(sorted.begin(), sorted.end(), c); // box drawing, or listed
}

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
    const bool cut = cutEnd_ == CutEnd::Allowed && field.back() != ' ';
    cp932HoldsNoName_ = cp932HoldsNoName_ || holdsNoNameCharacter(asCp932, cut);
    utf8HoldsNoName_ = utf8HoldsNoName_ || holdsNoNameCharacter(*asUtf8, cut);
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
    if (cp932HoldsNoName_ && !utf8HoldsNoName_)
        return {Verdict::Utf8, {}, {}};
    if (utf8HoldsNoName_ && !cp932HoldsNoName_)
        return {Verdict::Cp932, {}, {}};
    // Both readings are what names and words may be (or both hold what none may): the operator
    // decides, however rare either reading's kanji.
    return {Verdict::Either, firstCp932_, firstUtf8_};
}

EncodingJudgement judgeField(QByteArrayView field, CutEnd cutEnd)
{
    EncodingJudge judge(cutEnd);
    judge.add(field);
    return judge.judgement();
}

} // namespace sjis
