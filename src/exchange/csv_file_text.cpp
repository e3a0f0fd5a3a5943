#include "exchange/csv_file_text.h"

#include "exchange/csv_swimmer_import.h"
#include "exchange/kdw_conversions.h"
#include "platform/sjis/cp932.h"

#include <QFile>

namespace exchange {

namespace {

const QByteArray kUtf8Mark("\xEF\xBB\xBF");
const QString kUtf8File = QStringLiteral("ファイルがUTF-8で保存されています。");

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

// Adds each item of the bytes to the judge.
void addItems(sjis::EncodingJudge& judge, QByteArrayView bytes)
{
    qsizetype from = 0;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i == bytes.size() || endsItem(bytes[i])) {
            judge.add(bytes.sliced(from, i - from));
            from = i + 1;
        }
    }
}

// The encoding of the file, weighed over every item of every line.
sjis::EncodingJudge judgeCsvItems(QByteArrayView bytes)
{
    sjis::EncodingJudge judge;
    addItems(judge, bytes);
    return judge;
}

// The lines of a CP932 file judged one by one, each on its own items: one an editor saved as
// UTF-8 into the file would decode as CP932 into a garbled name. Most lines of a CP932 file
// are no UTF-8 at all; only the others are weighed.
struct LineJudgements {
    std::optional<qsizetype> firstUtf8; // the first line that plainly is UTF-8; no line after it is judged
    std::vector<BothWaysPart> bothWays; // the lines before it that read plausibly both ways
};

LineJudgements judgeLines(QByteArrayView bytes)
{
    LineJudgements judged;
    qsizetype index = 0;
    for (qsizetype from = 0; from < bytes.size(); ++index) {
        qsizetype end = from;
        bool beyondAscii = false;
        for (; end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n'; ++end)
            beyondAscii = beyondAscii || static_cast<unsigned char>(bytes[end]) >= 0x80;
        const QByteArrayView line = bytes.sliced(from, end - from);
        if (beyondAscii && sjis::soundUtf8Reading(line)) {
            sjis::EncodingJudge judge;
            addItems(judge, line);
            const sjis::EncodingJudgement own = judge.judgement();
            if (own.verdict == sjis::Verdict::Utf8) {
                judged.firstUtf8 = index;
                return judged;
            }
            if (own.verdict == sjis::Verdict::Either)
                judged.bothWays.push_back({index, own.asCp932, own.asUtf8});
        }
        from = end + (bytes.sliced(end).startsWith("\r\n") ? 2 : 1);
    }
    return judged;
}

// The index of the first line holding more than ASCII.
qsizetype firstLineBeyondAscii(QByteArrayView bytes)
{
    qsizetype at = 0;
    while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) < 0x80)
        ++at;
    return lineEndsBefore(bytes, at);
}

QString cannotRead(const QString& path, const QFile& file)
{
    return FNC_MsgFormat(QStringLiteral("ファイルが読めません。$[%]$%"), {path, file.errorString()});
}

} // namespace

FileJudgement judgeCsvFile(QByteArrayView bytes)
{
    const sjis::EncodingJudge whole = judgeCsvItems(bytes);
    FileJudgement judged{FileParts::Lines, whole.judgement(), {}};
    if (!whole.utf8Sound()) {
        LineJudgements lines = judgeLines(bytes);
        if (!lines.firstUtf8)
            judged.bothWays = std::move(lines.bothWays);
    }
    return judged;
}

FileJudgement judgeCsvFileAt(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return judgeCsvFile(file.readAll());
}

QString csvFileText(const QByteArray& bytes, const QString& path, const EncodingChoice& chosen)
{
    if (bytes.startsWith(kUtf8Mark))
        throw refused(kUtf8File, 0, path);
    const sjis::EncodingJudge judge = judgeCsvItems(bytes);
    const sjis::Verdict verdict = judge.judgement().verdict;
    const QString undecided = QStringLiteral("シフトJISかUTF-8か判別できません。");
    if (verdict == sjis::Verdict::Either && !chosen.file)
        throw refused(undecided, firstLineBeyondAscii(bytes), path);
    const bool utf8 = verdict == sjis::Verdict::Utf8 || (verdict == sjis::Verdict::Either && chosen.file == sjis::Encoding::Utf8);
    if (utf8)
        throw refused(kUtf8File, firstLineBeyondAscii(bytes), path);
    // A file with bytes no UTF-8 holds is CP932; one of its lines may still be UTF-8, plainly
    // or as the operator took a line that reads both ways.
    if (!judge.utf8Sound()) {
        const QString utf8Line = QStringLiteral("UTF-8で保存された行があります。");
        const LineJudgements lines = judgeLines(bytes);
        if (lines.firstUtf8)
            throw refused(utf8Line, *lines.firstUtf8, path);
        for (const BothWaysPart& line : lines.bothWays) {
            switch (partReading(sjis::Verdict::Either, chosen.part(line.index))) {
            case PartReading::Cp932: break;
            case PartReading::Utf8: throw refused(utf8Line, line.index, path);
            case PartReading::Unsettled: throw refused(undecided, line.index, path);
            }
        }
    }
    const QString text = sjis::fromCp932(bytes);
    const qsizetype invalid = text.indexOf(QChar(QChar::ReplacementCharacter));
    if (invalid >= 0)
        throw refused(QStringLiteral("シフトJISの文字でないバイトがあります。"), lineEndsBefore(QStringView(text), invalid), path);
    return text;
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

QString readImportText(const QString& path, const EncodingChoice& chosen)
{
    return csvFileText(readImportBytes(path), path, chosen);
}

} // namespace exchange
