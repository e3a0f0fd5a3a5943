#include "platform/sjis/text_input.h"

#include "platform/sjis/byte_width.h"
#include "platform/sjis/cp932.h"
#include "platform/sjis/field_fit.h"

#include <algorithm>
#include <limits>

namespace sjis {
namespace {

bool isMarkAt(const QString& text, qsizetype i)
{
    return i < text.size() && QChar::isMark(text.at(i).isHighSurrogate() && i + 1 < text.size()
                                                ? QChar::surrogateToUcs4(text[i], text[i + 1])
                                                : text[i].unicode());
}

// The character at i with the combining marks that follow it.
qsizetype clusterLength(const QString& text, qsizetype i)
{
    qsizetype end = i + charLength(text, i);
    while (isMarkAt(text, end))
        end += charLength(text, end);
    return end - i;
}

// Composes each character followed by combining marks; other characters are left as they
// are (composing them would turn CP932's compatibility ideographs into other codes).
QString composeMarks(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = clusterLength(text, i);
        const QString cluster = text.mid(i, len);
        out += len > charLength(text, i) ? cluster.normalized(QString::NormalizationForm_C) : cluster;
        i += len;
    }
    return out;
}

QString firstUnencodable(const QString& text)
{
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = clusterLength(text, i);
        const QString cluster = text.mid(i, len);
        if (!isCp932Encodable(cluster))
            return cluster;
        i += len;
    }
    return {};
}

int measureChar(const QString& text, qsizetype i, qsizetype len, TextLimit limit)
{
    if (limit.unit == TextLimit::Unit::Characters)
        return int(QStringView(text).mid(i, len).toUcs4().size());
    return byteWidth(QStringView(text).mid(i, len));
}

bool isHalfWidthSoundMark(QChar c)
{
    return c == QChar(0xFF9E) || c == QChar(0xFF9F);
}

// A character with the half-width voiced or semi-voiced sound marks that follow it: ｶﾞ is one
// letter in two characters, kept or dropped whole at the limit.
qsizetype letterLength(const QString& text, qsizetype i)
{
    qsizetype end = i + charLength(text, i);
    while (end < text.size() && isHalfWidthSoundMark(text[end]))
        ++end;
    return end - i;
}

} // namespace

int measure(const QString& text, TextLimit limit)
{
    if (limit.unit == TextLimit::Unit::Bytes)
        return byteWidth(text);
    int count = 0;
    for (qsizetype i = 0; i < text.size(); i += charLength(text, i))
        ++count;
    return count;
}

TakenInput takeInput(const QString& before, const QString& proposed, int cursor, TextLimit limit,
                     bool oneLine)
{
    // The edit replaced before[prefix, before.size() - suffix) by proposed[prefix, size - suffix):
    // what follows the caret is unchanged, and the stretch never starts or ends inside a
    // character.
    const qsizetype shorter = std::min(before.size(), proposed.size());
    qsizetype suffix = 0;
    const qsizetype maxSuffix = std::min<qsizetype>(shorter, proposed.size() - cursor);
    while (suffix < maxSuffix && before[before.size() - 1 - suffix] == proposed[proposed.size() - 1 - suffix])
        ++suffix;
    qsizetype prefix = 0;
    while (prefix < shorter - suffix && before[prefix] == proposed[prefix])
        ++prefix;
    if (prefix > 0 && proposed[prefix - 1].isHighSurrogate())
        --prefix;
    if (suffix > 0 && proposed[proposed.size() - suffix].isLowSurrogate())
        --suffix;
    // A combining mark typed after its character composes with it.
    while (prefix > 0 && isMarkAt(proposed, prefix)) {
        --prefix;
        if (prefix > 0 && proposed[prefix].isLowSurrogate())
            --prefix;
    }

    const QString head = proposed.left(prefix);
    const QString tail = proposed.right(suffix);
    QString inserted = proposed.mid(prefix, proposed.size() - prefix - suffix);
    if (oneLine)
        inserted = withoutControlCharacters(inserted);
    inserted = composeMarks(inserted);

    const QString refused = firstUnencodable(inserted);
    if (!refused.isEmpty())
        return {before, int(std::min<qsizetype>(prefix, before.size())), refused};
    // Kept as any file will give it back (〜 as ～), so that a name stays one name.
    inserted = asCp932GivesBack(inserted);

    const int allowed =
        limit.count <= 0 ? std::numeric_limits<int>::max() : std::max(limit.count, measure(before, limit));
    int size = measure(head, limit) + measure(tail, limit);
    qsizetype taken = 0;
    while (taken < inserted.size()) {
        const qsizetype len = letterLength(inserted, taken);
        const int width = measureChar(inserted, taken, len, limit);
        if (size + width > allowed)
            break;
        size += width;
        taken += len;
    }
    return {head + inserted.left(taken) + tail, int(prefix + taken), {}};
}

QString withoutControlCharacters(const QString& text)
{
    // Every control character lies in the BMP, so no surrogate half is one.
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text)
        if (!isControlCharacter(c.unicode()))
            kept += c;
    return kept;
}

QString withoutPadding(const QString& stored)
{
    qsizetype end = stored.size();
    while (end > 0 && stored[end - 1] == u' ')
        --end;
    return stored.left(end);
}

} // namespace sjis
