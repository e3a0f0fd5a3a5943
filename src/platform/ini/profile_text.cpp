#include "platform/ini/profile_text.h"

#include "platform/ini/folder_settings.h"
#include "platform/sjis/cp932.h"
#include "platform/sjis/file_encoding.h"

#include <algorithm>

namespace ini {
namespace {

const QByteArray kUtf8Mark("\xEF\xBB\xBF");
const QByteArray kCrLf("\r\n");
const QByteArray kLf("\n");
const QByteArray kCr("\r");

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The bytes without ASCII blanks around them (no CP932 trail byte is a blank).
QByteArrayView trimmedBytes(QByteArrayView bytes)
{
    qsizetype from = 0;
    qsizetype to = bytes.size();
    while (from < to && isBlank(bytes[from]))
        ++from;
    while (to > from && isBlank(bytes[to - 1]))
        --to;
    return bytes.sliced(from, to - from);
}

// A line as it stands in the file's bytes, not copied.
QByteArray rawLine(QByteArrayView bytes) { return QByteArray::fromRawData(bytes.data(), bytes.size()); }

bool sameName(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

QString unquoted(QString value)
{
    value = value.trimmed();
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

// A "[name]" line: its first byte that is no blank is "[" (never a CP932 lead byte).
bool isSectionLine(const QByteArray& bytes)
{
    const auto first = std::find_if_not(bytes.begin(), bytes.end(), isBlank);
    return first != bytes.end() && *first == '[';
}

// The name of a "[name]" line as its ASCII bytes read; a name beyond ASCII is no folder's section.
QString sectionName(const QByteArray& bytes)
{
    const QString t = QString::fromLatin1(bytes).trimmed();
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    return close < 0 ? t.mid(1) : t.mid(1, close - 1);
}

// Whether a value is a path as written: from a server (\\SV\…), a drive (C:\…) or the root (/…).
bool isPath(QByteArrayView value)
{
    QByteArrayView v = trimmedBytes(value);
    if (v.startsWith('"') || v.startsWith('\''))
        v = v.sliced(1);
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    return v.startsWith("\\\\") || v.startsWith('/') || (v.size() >= 3 && isLetter(v[0]) && v[1] == ':' && (v[2] == '\\' || v[2] == '/'));
}

// How the lines read, each name and value judged; the value of a setting that names a folder,
// and any value written as a path, as a folder's path.
sjis::EncodingJudgement judgedLines(const std::vector<ProfileText::Line>& lines)
{
    sjis::EncodingJudge judge;
    QString section;
    for (const ProfileText::Line& line : lines) {
        if (isSectionLine(line.bytes))
            section = sectionName(line.bytes);
        const qsizetype eq = line.bytes.indexOf('='); // "=" is never part of a character
        if (eq < 0) {
            judge.add(line.bytes);
            continue;
        }
        const QByteArrayView key = QByteArrayView(line.bytes).first(eq);
        judge.add(key);
        const QByteArrayView value = QByteArrayView(line.bytes).sliced(eq + 1);
        judge.add(value, namesFolder(section, QString::fromLatin1(key)) || isPath(value) ? sjis::Text::Folder : sjis::Text::Name);
    }
    return judge.judgement();
}

} // namespace

ProfileText ProfileText::decode(const QByteArray& bytes)
{
    ProfileText text;
    text.source = bytes; // the lines below point into it
    const bool marked = bytes.startsWith(kUtf8Mark);
    const QByteArrayView whole(text.source);
    const QByteArrayView body = marked ? whole.sliced(kUtf8Mark.size()) : whole;
    if (marked)
        text.encoding = Encoding::Utf8WithBom;
    // A line ends at CR LF, LF or CR alone (as an old Macintosh editor saves); lines added
    // take the end most of the file's lines have.
    int crlf = 0;
    int lf = 0;
    int cr = 0;
    qsizetype from = 0;
    while (from < body.size()) {
        qsizetype next = from;
        while (next < body.size() && body[next] != '\n' && body[next] != '\r')
            ++next;
        if (next == body.size()) {
            text.lines.push_back({rawLine(body.sliced(from)), {}});
            break;
        }
        const bool pair = body[next] == '\r' && next + 1 < body.size() && body[next + 1] == '\n';
        const QByteArray& end = pair ? kCrLf : body[next] == '\n' ? kLf : kCr;
        ++(pair ? crlf : body[next] == '\n' ? lf : cr);
        text.lines.push_back({rawLine(body.sliced(from, next - from)), end});
        from = next + end.size();
    }
    // The file is read before any screen can ask, so one that reads both ways is taken in the
    // likelier reading: a folder 水泳 saved by a UTF-8 editor is no 豌ｴ豕ｳ, a name 莉望 saved as
    // CP932 no 他], and a folder \\SV\SWIM\偃\ saved as UTF-8, whose closing backslash CP932
    // takes into 蛛ソ, is read so that it ends in it.
    if (!marked) {
        const sjis::EncodingJudgement judged = judgedLines(text.lines);
        text.judged = judged.verdict;
        if (judged.verdict == sjis::Verdict::Utf8 || (judged.verdict == sjis::Verdict::Either && judged.likelier == sjis::Encoding::Utf8))
            text.encoding = Encoding::Utf8;
    }
    if (lf > crlf && lf >= cr)
        text.newline = kLf;
    else if (cr > crlf && cr > lf)
        text.newline = kCr;
    return text;
}

QByteArray ProfileText::encode() const
{
    QByteArray out = encoding == Encoding::Utf8WithBom ? kUtf8Mark : QByteArray();
    for (const Line& line : lines)
        out += line.bytes + line.end;
    return out;
}

QString ProfileText::text(const QByteArray& raw) const
{
    return encoding == Encoding::Cp932 ? sjis::fromCp932(raw) : QString::fromUtf8(raw);
}

QByteArray ProfileText::bytes(const QString& value) const
{
    return encoding == Encoding::Cp932 ? sjis::toCp932(value) : value.toUtf8();
}

qsizetype ProfileText::findSection(const QString& section) const
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!isSectionLine(lines[i].bytes))
            continue;
        const QString t = text(lines[i].bytes).trimmed();
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        if (sameName(close < 0 ? t.mid(1) : t.mid(1, close - 1), section))
            return static_cast<qsizetype>(i);
    }
    return -1;
}

bool ProfileText::isKey(const Line& line, const QString& key) const
{
    const qsizetype eq = line.bytes.indexOf('=');
    if (eq < 0)
        return false;
    const QByteArrayView name = trimmedBytes(QByteArrayView(line.bytes).first(eq));
    // A name far longer than the key cannot be it in any encoding: not decoded at all.
    if (name.startsWith(';') || name.size() > 4 * key.size() + 4)
        return false;
    return sameName(text(name.toByteArray()), key);
}

std::optional<QString> ProfileText::value(const QString& section, const QString& key) const
{
    const qsizetype header = findSection(section);
    if (header < 0)
        return std::nullopt;
    for (std::size_t i = static_cast<std::size_t>(header) + 1; i < lines.size() && !isSectionLine(lines[i].bytes); ++i) {
        if (isKey(lines[i], key))
            return unquoted(text(QByteArrayView(lines[i].bytes).sliced(lines[i].bytes.indexOf('=') + 1).toByteArray()));
    }
    return std::nullopt;
}

void ProfileText::insertLine(std::size_t at, const QString& line)
{
    // The line before gets a line end when it had none (the last line of the file).
    if (at > 0 && lines[at - 1].end.isEmpty())
        lines[at - 1].end = newline;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), Line{bytes(line), newline});
}

void ProfileText::setValue(const QString& section, const QString& key, const QString& value)
{
    const QString line = key.trimmed() + QLatin1Char('=') + value;
    const qsizetype header = findSection(section);
    if (header < 0) {
        insertLine(lines.size(), QLatin1Char('[') + section.trimmed() + QLatin1Char(']'));
        insertLine(lines.size(), line);
        return;
    }
    std::size_t lastFilled = static_cast<std::size_t>(header);
    for (std::size_t i = lastFilled + 1; i < lines.size() && !isSectionLine(lines[i].bytes); ++i) {
        if (isKey(lines[i], key)) {
            lines[i].bytes = bytes(line);
            return;
        }
        if (!trimmedBytes(QByteArrayView(lines[i].bytes)).isEmpty())
            lastFilled = i;
    }
    insertLine(lastFilled + 1, line);
}

} // namespace ini
