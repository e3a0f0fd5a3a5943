#include "exchange/csv_file_text.h"

#include "exchange/csv_reader.h"
#include "exchange/csv_swimmer_import.h"
#include "exchange/kdw_conversions.h"
#include "platform/sjis/cp932.h"

#include <QFile>

#include <algorithm>
#include <optional>
#include <vector>

namespace exchange {

namespace {

const QByteArray kUtf8Mark("\xEF\xBB\xBF");
const QString kUtf8File = QStringLiteral("ファイルがUTF-8で保存されています。");
const QString kUtf8Line = QStringLiteral("UTF-8で保存された行があります。");

ImportFileError refused(const QString& reason, qsizetype lineIndex, const QString& path)
{
    return ImportFileError(FNC_MsgFormat(QStringLiteral("%（%行目）$シフトJISで保存したファイルを指定してください。$[%]"),
                                         {reason, QString::number(lineIndex + 1), path}));
}

// A line ends at CR LF, CR or LF, as the CSV reader takes them.
template <class Text>
qsizetype lineEndsBefore(const Text& text, qsizetype pos)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < pos; ++i) {
        if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n')))
            ++count;
    }
    return count;
}

bool endsItem(char b)
{
    // No CP932 trail byte and no UTF-8 byte is one of these.
    return b == ',' || b == '"' || b == '\r' || b == '\n';
}

// The heading line ends at its first CR or LF, as the reader drops it; it is never read, so
// it takes no part in judging the file. The body's lines are counted from 1.
struct CsvParts {
    QByteArrayView heading; // without its line end
    QByteArrayView body;    // from the line after the heading
};

CsvParts csvParts(QByteArrayView bytes)
{
    qsizetype end = 0;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
        ++end;
    qsizetype body = end;
    if (body < bytes.size() && bytes[body] == '\r')
        ++body;
    if (body < bytes.size() && bytes[body] == '\n')
        ++body;
    return {bytes.first(end), bytes.sliced(body)};
}

// Calls `visit` (index, line bytes) for each line of the body, in order, while it returns true.
template <class Visit>
void forEachBodyLine(QByteArrayView body, Visit visit)
{
    qsizetype index = 1;
    for (qsizetype from = 0; from < body.size(); ++index) {
        qsizetype end = from;
        while (end < body.size() && body[end] != '\r' && body[end] != '\n')
            ++end;
        if (!visit(index, body.sliced(from, end - from)))
            return;
        from = end + (body.sliced(end).startsWith("\r\n") ? 2 : 1);
    }
}

bool beyondAscii(QByteArrayView bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) >= 0x80; });
}

// Calls `visit` with each item of the bytes.
template <class Visit>
void forEachItem(QByteArrayView bytes, Visit visit)
{
    qsizetype from = 0;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i == bytes.size() || endsItem(bytes[i])) {
            visit(bytes.sliced(from, i - from));
            from = i + 1;
        }
    }
}

// Adds each item of the bytes to the judge.
void addItems(sjis::EncodingJudge& judge, QByteArrayView bytes)
{
    forEachItem(bytes, [&](QByteArrayView item) { judge.add(item); });
}

// The items of a line that reach beyond ASCII, the text it is judged by: lines that differ
// only in numbers and codes hold the same text.
QByteArray textBeyondAscii(QByteArrayView line)
{
    QByteArray text;
    forEachItem(line, [&](QByteArrayView item) {
        if (beyondAscii(item))
            text += item.toByteArray() + ',';
    });
    return text;
}

// The encoding of the body, weighed over every item of every line.
sjis::EncodingJudge judgeCsvItems(QByteArrayView body)
{
    sjis::EncodingJudge judge;
    addItems(judge, body);
    return judge;
}

// The lines of a body as the door's check reads their records, each in CP932 but the one
// weighed, which is read as asked.
class BodyLines {
public:
    explicit BodyLines(QByteArrayView body)
    {
        forEachBodyLine(body, [&](qsizetype, QByteArrayView line) {
            lines_.push_back(line);
            asCp932_ << sjis::fromCp932(line.toByteArray());
            return true;
        });
    }

    // True when the check leaves out every record that holds a part of the line at the index
    // (from 1), that line read as `reading`; false for a line no record reaches. Separators
    // and line ends are ASCII, so the records hold the same items whichever way a line reads.
    bool leftOut(const CsvRecordCheck& check, qsizetype index, sjis::Encoding reading) const
    {
        QString text;
        for (qsizetype i = 0; i < asCp932_.size(); ++i) {
            const bool weighed = i + 1 == index && reading == sjis::Encoding::Utf8;
            text += (weighed ? QString::fromUtf8(lines_[std::size_t(i)].toByteArray()) : asCp932_[i]) + u'\n';
        }
        CsvItems items(text, false);
        bool reached = false;
        while (const auto record = items.next(check.itemCount)) {
            if (items.lastLine() < index)
                continue;
            if (items.firstLine() > index)
                break;
            if (!check.leftOut(*record))
                return false;
            reached = true;
        }
        return reached;
    }

private:
    std::vector<QByteArrayView> lines_;
    QStringList asCp932_;
};

// The lines of a CP932 file judged one by one, each on its own items: one an editor saved as
// UTF-8 into the file would decode as CP932 into a garbled name. Most lines of a CP932 file
// are no UTF-8 at all; only the others are weighed.
struct LineJudgements {
    std::optional<qsizetype> firstUtf8; // the first line that plainly is UTF-8; no line after it is judged
    std::vector<BothWaysPart> bothWays; // the lines before it that read both ways, once per text
};

LineJudgements judgeLines(QByteArrayView body, const CsvRecordCheck& check)
{
    LineJudgements judged;
    FileJudgement parts{FileParts::Lines, {}, {}};
    std::optional<BodyLines> lines; // read only for a line that reads both ways
    const PartLeftOut leftOut = [&](qsizetype index, sjis::Encoding reading) {
        if (!lines)
            lines.emplace(body);
        return lines->leftOut(check, index, reading);
    };
    forEachBodyLine(body, [&](qsizetype index, QByteArrayView line) {
        if (!beyondAscii(line) || !sjis::soundUtf8Reading(line))
            return true;
        sjis::EncodingJudge judge;
        addItems(judge, line);
        const sjis::EncodingJudgement own = judge.judgement();
        if (own.verdict == sjis::Verdict::Utf8) {
            judged.firstUtf8 = index;
            return false;
        }
        if (own.verdict == sjis::Verdict::Either)
            parts.addBothWays(index, textBeyondAscii(line), own, leftOut);
        return true;
    });
    judged.bothWays = std::move(parts.bothWays);
    return judged;
}

// The index of the first line of the body holding more than ASCII.
qsizetype firstLineBeyondAscii(QByteArrayView body)
{
    qsizetype at = 0;
    while (at < body.size() && static_cast<unsigned char>(body[at]) < 0x80)
        ++at;
    return 1 + lineEndsBefore(body, at);
}

// Why the line at the index, which CP932 cannot read, is refused: a body or a line that is
// UTF-8 all the same (劇団μ) is named so, whatever characters it holds.
ImportFileError unreadable(QByteArrayView body, qsizetype index, const QString& path)
{
    if (sjis::isWellFormedUtf8(body))
        return refused(kUtf8File, firstLineBeyondAscii(body), path);
    bool utf8Line = false;
    forEachBodyLine(body, [&](qsizetype at, QByteArrayView line) {
        utf8Line = at == index && sjis::isWellFormedUtf8(line);
        return at < index;
    });
    return refused(utf8Line ? kUtf8Line : QStringLiteral("シフトJISの文字でないバイトがあります。"), index, path);
}

QString cannotRead(const QString& path, const QFile& file)
{
    return FNC_MsgFormat(QStringLiteral("ファイルが読めません。$[%]$%"), {path, file.errorString()});
}

} // namespace

FileJudgement judgeCsvFile(QByteArrayView bytes, const CsvRecordCheck& check)
{
    // A file that starts with the UTF-8 mark is UTF-8 whatever it holds: the reader refuses it
    // at once, so there is nothing to ask.
    if (bytes.startsWith(kUtf8Mark))
        return {FileParts::Lines, {sjis::Verdict::Utf8, {}, {}}, {}};
    const QByteArrayView body = csvParts(bytes).body;
    const sjis::EncodingJudge whole = judgeCsvItems(body);
    FileJudgement judged{FileParts::Lines, whole.judgement(), {}};
    if (!whole.utf8Sound()) {
        LineJudgements lines = judgeLines(body, check);
        if (!lines.firstUtf8)
            judged.bothWays = std::move(lines.bothWays);
    }
    return judged;
}

FileJudgement judgeCsvFileAt(const QString& path, const CsvRecordCheck& check)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return judgeCsvFile(file.readAll(), check);
}

QString csvFileText(const QByteArray& bytes, const QString& path, const CsvRecordCheck& check, const EncodingChoice& chosen)
{
    if (bytes.startsWith(kUtf8Mark))
        throw refused(kUtf8File, 0, path);
    const CsvParts parts = csvParts(bytes);
    const sjis::EncodingJudge judge = judgeCsvItems(parts.body);
    const sjis::Verdict verdict = judge.judgement().verdict;
    const QString undecided = QStringLiteral("シフトJISかUTF-8か判別できません。");
    if (verdict == sjis::Verdict::Either && !chosen.file)
        throw refused(undecided, firstLineBeyondAscii(parts.body), path);
    const bool utf8 = verdict == sjis::Verdict::Utf8 || (verdict == sjis::Verdict::Either && chosen.file == sjis::Encoding::Utf8);
    if (utf8)
        throw refused(kUtf8File, firstLineBeyondAscii(parts.body), path);
    // A file with bytes no UTF-8 holds is CP932; one of its lines may still be UTF-8, plainly
    // or as the operator took a line that reads both ways.
    if (!judge.utf8Sound()) {
        const LineJudgements lines = judgeLines(parts.body, check);
        if (lines.firstUtf8)
            throw refused(kUtf8Line, *lines.firstUtf8, path);
        for (const BothWaysPart& text : lines.bothWays) {
            for (const qsizetype line : text.indices()) {
                switch (partReading(sjis::Verdict::Either, chosen.part(line))) {
                case PartReading::Cp932: break;
                case PartReading::Utf8: throw refused(kUtf8Line, line, path);
                case PartReading::Unsettled: throw refused(undecided, line, path);
                }
            }
        }
    }
    // The heading is decoded apart, so that whatever its bytes, its line end stays one.
    const QByteArrayView rest = QByteArrayView(bytes).sliced(parts.heading.size());
    const QString body = sjis::fromCp932(rest.toByteArray());
    const qsizetype invalid = body.indexOf(QChar(QChar::ReplacementCharacter));
    if (invalid >= 0)
        throw unreadable(parts.body, lineEndsBefore(QStringView(body), invalid), path);
    return sjis::fromCp932(parts.heading.toByteArray()) + body;
}

QByteArray readImportBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ImportFileError(cannotRead(path, file));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw ImportFileError(cannotRead(path, file));
    return bytes;
}

QString readImportText(const QString& path, const CsvRecordCheck& check, const EncodingChoice& chosen)
{
    return csvFileText(readImportBytes(path), path, check, chosen);
}

} // namespace exchange
