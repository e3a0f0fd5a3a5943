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

// The index of the first line that plainly is UTF-8 text: one line an editor wrote so into a
// CP932 file (it would decode as CP932 into a garbled name).
std::optional<qsizetype> firstUtf8Line(QByteArrayView bytes)
{
    qsizetype index = 0;
    for (qsizetype from = 0; from < bytes.size(); ++index) {
        qsizetype end = from;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        // Most lines of a CP932 file are no UTF-8 at all; only the others are weighed.
        const QByteArrayView line = bytes.sliced(from, end - from);
        if (sjis::soundUtf8Reading(line)) {
            sjis::EncodingJudge judge;
            addItems(judge, line);
            if (judge.judgement().verdict == sjis::Verdict::Utf8)
                return index;
        }
        from = end + (bytes.sliced(end).startsWith("\r\n") ? 2 : 1);
    }
    return std::nullopt;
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

sjis::EncodingJudge judgeCsvFile(QByteArrayView bytes)
{
    sjis::EncodingJudge judge;
    addItems(judge, bytes);
    return judge;
}

sjis::EncodingJudgement judgeCsvFileAt(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return judgeCsvFile(file.readAll()).judgement();
}

QString csvFileText(const QByteArray& bytes, const QString& path, std::optional<sjis::Encoding> chosen)
{
    if (bytes.startsWith(kUtf8Mark))
        throw refused(kUtf8File, 0, path);
    const sjis::EncodingJudge judge = judgeCsvFile(bytes);
    const sjis::Verdict verdict = judge.judgement().verdict;
    if (verdict == sjis::Verdict::Either && !chosen)
        throw refused(QStringLiteral("シフトJISかUTF-8か判別できません。"), firstLineBeyondAscii(bytes), path);
    const bool utf8 = verdict == sjis::Verdict::Utf8 || (verdict == sjis::Verdict::Either && chosen == sjis::Encoding::Utf8);
    if (utf8)
        throw refused(kUtf8File, firstLineBeyondAscii(bytes), path);
    // A file with bytes no UTF-8 holds is CP932; one of its lines may still be plain UTF-8.
    if (!judge.utf8Sound()) {
        if (const auto line = firstUtf8Line(bytes))
            throw refused(QStringLiteral("UTF-8で保存された行があります。"), *line, path);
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

QString readImportText(const QString& path, std::optional<sjis::Encoding> chosen)
{
    return csvFileText(readImportBytes(path), path, chosen);
}

} // namespace exchange
