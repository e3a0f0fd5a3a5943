#include "common/byte_text.h"

#include "common/value_text.h"
#include "platform/sjis/byte_width.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kMaxCut = 512;

QString blanks(int n)
{
    return QString(std::max(n, 0), QLatin1Char(' '));
}

// The first n bytes (n capped, blanks padding a short text) and how many characters of
// the source text they cover, the blank standing in for a cut character included.
struct Head {
    QString text;
    qsizetype chars = 0;
    bool endsDoubleByte = false;
};

Head byteHead(const QString& text, int n)
{
    Head head;
    n = std::min(n, kMaxCut);
    if (n <= 0)
        return head;
    // The cut is found first and the text copied once.
    int count = 0;
    for (const sjis::CharCell& cell : sjis::charCells(text)) {
        ++head.chars;
        if (count + cell.width > n) {
            head.text = text.left(cell.pos) + QLatin1Char(' ');
            head.endsDoubleByte = false;
            return head;
        }
        count += cell.width;
        head.endsDoubleByte = cell.width == 2;
        if (count == n) {
            head.text = text.left(cell.pos + cell.len);
            return head;
        }
    }
    head.chars += n - count;
    head.endsDoubleByte = false;
    head.text = text + blanks(n - count);
    return head;
}

// The text from its k-th character (1-based) on.
QString fromChar(const QString& text, qsizetype k)
{
    const std::vector<sjis::CharCell> cells = sjis::charCells(text);
    if (k < 1 || k > static_cast<qsizetype>(cells.size()))
        return {};
    return text.mid(cells[static_cast<size_t>(k - 1)].pos);
}

Head checkedHead(const QString& text, int start)
{
    if (start < 1)
        throw std::invalid_argument("byte position must be 1 or more");
    return byteHead(text, start);
}

} // namespace

int FNC_ByteLen(const QString& text)
{
    return sjis::byteWidth(text);
}

QString FNC_ByteLeft(const QString& text, int n)
{
    return byteHead(text, n).text;
}

QString FNC_ByteMidChar(const QString& text, int start, int n)
{
    const Head head = checkedHead(text, start);
    return FNC_ByteLeft(fromChar(text, head.chars), n);
}

QString byteLeftWithin(const QString& text, int width, int widest)
{
    return FNC_ByteLeft(text, std::clamp(FNC_ByteLen(text), width, widest));
}

QString FNC_ByteMid(const QString& text, int start, int n)
{
    const Head head = checkedHead(text, start);
    if (start > 1 && head.endsDoubleByte)
        return FNC_ByteLeft(QLatin1Char(' ') + fromChar(text, head.chars + 1), n);
    return FNC_ByteLeft(fromChar(text, head.chars), n);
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
