#include "common/byte_text.h"

#include "common/value_text.h"
#include "platform/sjis/byte_width.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kMaxCut = 512;

QString blanks(int n)
{
    return blankText(n);
}

void appendBlanks(QString& out, int n)
{
    out.resize(out.size() + n, QLatin1Char(' '));
}

// Walks the characters of a text, each with its byte width, until `visit` returns false;
// nothing is gathered, so a cut near the start of a long record costs only that far.
template <typename Visit> void walkCells(QStringView text, Visit visit)
{
    for (qsizetype i = 0; i < text.size();) {
        const bool ascii = text[i].unicode() < 0x80; // most of a record: blanks and digits
        const qsizetype len = ascii ? 1 : sjis::charLength(text, i);
        if (!visit(sjis::CharCell{i, len, ascii ? 1 : sjis::charWidth(text, i)}))
            return;
        i += len;
    }
}

// How far the first n bytes (n capped) reach: how many characters of the source text
// they cover (the blank standing in for a cut character, and the padding of a short text,
// included) and where the text they keep ends.
struct Reach {
    qsizetype chars = 0;
    bool endsDoubleByte = false;
    qsizetype kept = 0;   // code units of the text kept
    bool cut = false;     // a double-byte character cut in half: a blank ends the head
    int padding = 0;      // blanks after the whole text
    // Where the last character covered starts and ends in the text; none when the head
    // ends in padding.
    qsizetype lastStart = -1;
    qsizetype lastEnd = -1;
};

Reach byteReach(QStringView text, int n)
{
    Reach r;
    n = std::min(n, kMaxCut);
    if (n <= 0)
        return r;
    int count = 0;
    bool ended = false;
    walkCells(text, [&](const sjis::CharCell& cell) {
        ++r.chars;
        r.lastStart = cell.pos;
        r.lastEnd = cell.pos + cell.len;
        if (count + cell.width > n) {
            r.kept = cell.pos;
            r.cut = true;
            r.endsDoubleByte = false;
            ended = true;
            return false;
        }
        count += cell.width;
        r.endsDoubleByte = cell.width == 2;
        if (count == n) {
            r.kept = cell.pos + cell.len;
            ended = true;
        }
        return !ended;
    });
    if (!ended) {
        r.chars += n - count;
        r.endsDoubleByte = false;
        r.kept = text.size();
        r.padding = n - count;
        r.lastStart = r.lastEnd = -1;
    }
    return r;
}

// How the first n bytes of a text are made: the code units kept, whether a cut character
// ends them as a blank, and the blanks after.
Reach headReach(QStringView text, int n)
{
    // Times, numbers and codes are ASCII, one byte a character: cut without a walk.
    const qsizetype asked = std::clamp(n, 0, kMaxCut);
    const QStringView taken = text.left(asked);
    if (!std::all_of(taken.begin(), taken.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return byteReach(text, n);
    Reach r;
    r.kept = taken.size();
    r.padding = static_cast<int>(asked - taken.size());
    return r;
}

void appendHead(QString& out, QStringView text, const Reach& r)
{
    out.append(text.left(r.kept));
    if (r.cut)
        out += QLatin1Char(' ');
    appendBlanks(out, r.padding);
}

// The first n bytes, blanks padding a short text. `whole`, when given, is the text itself:
// a text that is already its own head is handed back shared rather than copied.
QString byteHead(QStringView text, int n, const QString* whole = nullptr)
{
    const Reach r = headReach(text, n);
    if (whole != nullptr && r.kept == whole->size() && !r.cut && r.padding == 0)
        return *whole;
    if (r.kept == 0 && !r.cut)
        return blanks(r.padding);
    QString head;
    head.reserve(r.kept + (r.cut ? 1 : 0) + r.padding);
    appendHead(head, text, r);
    return head;
}

// The text from `at` on; empty for none.
QStringView from(QStringView text, qsizetype at)
{
    return at < 0 ? QStringView() : text.mid(at);
}

Reach checkedReach(QStringView text, int start)
{
    if (start < 1)
        throw std::invalid_argument("byte position must be 1 or more");
    return byteReach(text, start);
}

} // namespace

int FNC_ByteLen(const QString& text)
{
    return sjis::byteWidth(text);
}

QString FNC_ByteLeft(const QString& text, int n)
{
    return byteHead(text, n, &text);
}

void appendByteLeft(QString& out, QStringView text, int n)
{
    appendHead(out, text, headReach(text, n));
}

namespace {

// Appends the first n bytes of the text that well-formed UTF-8 decodes to, as appendByteLeft
// does, decoding only those; false, with nothing appended, when the bytes it reads are not
// well formed or open with a byte-order mark (which decoding drops).
bool appendDecodedHead(QString& out, QByteArrayView utf8, int n)
{
    n = std::clamp(n, 0, kMaxCut);
    if (utf8.startsWith("\xEF\xBB\xBF"))
        return false;
    const std::optional<sjis::Utf8Fit> fit = sjis::appendUtf8Fitting(out, utf8, n);
    if (!fit)
        return false;
    if (fit->cut) // a double-byte character cut in half becomes one blank
        out += QLatin1Char(' ');
    else
        appendBlanks(out, n - fit->width);
    return true;
}

} // namespace

void appendUtf8Left(QString& out, QByteArrayView utf8, int n)
{
    // Codes, dates and blanks are ASCII, one byte a character in either encoding: appended
    // as they are.
    const qsizetype asked = std::clamp(n, 0, kMaxCut);
    const QByteArrayView taken = utf8.first(std::min(asked, utf8.size()));
    if (std::all_of(taken.begin(), taken.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        out += QLatin1StringView(taken.data(), taken.size());
        appendBlanks(out, static_cast<int>(asked - taken.size()));
        return;
    }
    // Names and kana: only the characters kept are decoded.
    if (!appendDecodedHead(out, utf8, n))
        appendByteLeft(out, QString::fromUtf8(utf8), n);
}

QString FNC_ByteMidChar(const QString& text, int start, int n)
{
    // The character the start byte falls in, whole.
    return byteHead(from(text, checkedReach(text, start).lastStart), n);
}

QString byteLeftWithin(const QString& text, int width, int widest)
{
    return FNC_ByteLeft(text, std::clamp(FNC_ByteLen(text), width, widest));
}

QString FNC_ByteMid(const QString& text, int start, int n)
{
    const Reach head = checkedReach(text, start);
    // The start byte is the second of a double-byte character: a blank stands for it.
    if (start > 1 && head.endsDoubleByte) {
        QString rest(QLatin1Char(' '));
        rest += from(text, head.lastEnd);
        return byteHead(rest, n);
    }
    return byteHead(from(text, head.lastStart), n);
}

ByteRecord::ByteRecord(const QString& record) : record_(record)
{
    const QStringView text(record);
    // A character takes at most two bytes: the entries are written in place, not grown one by one.
    bytes_ = std::make_unique_for_overwrite<Byte[]>(static_cast<size_t>(text.size()) * 2 + 1);
    size_t b = 0;
    for (qsizetype i = 0; i < text.size();) {
        if (text[i].unicode() < 0x80) { // most of a record: blanks and digits
            bytes_[b++] = {i, false};
            ++i;
            continue;
        }
        const int width = sjis::charWidth(text, i);
        plain_ = plain_ && (width == 1 || width == 2);
        bytes_[b++] = {i, false};
        if (width == 2)
            bytes_[b++] = {i, true};
        i += sjis::charLength(text, i);
    }
    bytes_[b] = {text.size(), false};
    width_ = static_cast<int>(b);
}

QString ByteRecord::mid(int start, int n) const
{
    QString cut;
    cut.reserve(std::clamp(n, 0, kMaxCut));
    appendMid(cut, start, n);
    return cut;
}

void ByteRecord::appendMid(QString& out, int start, int n) const
{
    if (!plain_) {
        out += FNC_ByteMid(record_, start, n);
        return;
    }
    if (start < 1)
        throw std::invalid_argument("byte position must be 1 or more");
    const int b = std::min(start, kMaxCut) - 1;
    n = std::min(n, kMaxCut);
    if (n <= 0)
        return;
    if (b >= width_) {
        appendBlanks(out, n);
        return;
    }
    if (!bytes_[static_cast<size_t>(b)].second) {
        appendHead(out, b, n);
        return;
    }
    // The start byte is the second of a double-byte character: a blank stands for it.
    out += QLatin1Char(' ');
    appendHead(out, b + 1, n - 1);
}

void ByteRecord::appendHead(QString& out, int b, int n) const
{
    if (n <= 0)
        return;
    const qsizetype from = bytes_[static_cast<size_t>(b)].unit;
    const int end = b + n; // the first byte not taken
    if (end >= width_) {
        out += QStringView(record_).sliced(from);
        appendBlanks(out, end - width_);
        return;
    }
    const Byte& next = bytes_[static_cast<size_t>(end)];
    out += QStringView(record_).sliced(from, next.unit - from);
    if (next.second) // a double-byte character cut in half becomes one blank
        out += QLatin1Char(' ');
}

void SUB_ByteMidSet(QString& text, int pos, const QString& newText)
{
    const int width = FNC_ByteLen(text);
    int m = FNC_ByteLen(newText);
    if (width < 1 || width > kMaxCut || pos < 1 || pos > width || m < 1 || m > kMaxCut)
        return;
    QString piece = newText;
    if (pos + m - 1 > width) {
        m = width - pos + 1;
        piece = FNC_ByteMid(newText, 1, m);
    }
    const QString head = pos == 1 ? QString() : FNC_ByteMid(text, 1, pos - 1);

    // The last `need` bytes, gathered from the end; a double-byte character of which only
    // the second byte belongs to them becomes one blank.
    const int need = width - (pos + m - 1);
    QString tail;
    const std::vector<sjis::CharCell> cells = sjis::charCells(text);
    int gathered = 0;
    for (auto it = cells.rbegin(); it != cells.rend() && gathered < need; ++it) {
        if (gathered + it->width > need)
            tail.prepend(QLatin1Char(' '));
        else
            tail.prepend(QStringView(text).mid(it->pos, it->len));
        gathered += it->width;
    }
    text = head + piece + tail;
}

std::optional<QString> bytePadLeftExact(const QString& text, int width)
{
    const int len = FNC_ByteLen(text);
    if (len > width)
        return std::nullopt;
    return blanks(width - len) + text;
}

QString FNC_BytePadLeft(const QString& text, int width)
{
    return bytePadLeftExact(text, width).value_or(text);
}

QString FNC_BytePadRight(const QString& text, int width)
{
    return text + blanks(std::max(1, width - FNC_ByteLen(text)));
}

QString FNC_BytePadRight(const QVariant& value, int width)
{
    return FNC_BytePadRight(valueText(value), width);
}

QString FNC_CutAtNull(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

bool FNC_HankakuCheck(const QString& text)
{
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return true; // ASCII is one byte a character; most texts checked are
    const std::vector<sjis::CharCell> cells = sjis::charCells(text);
    return std::all_of(cells.begin(), cells.end(), [](const sjis::CharCell& c) { return c.width == 1; });
}
