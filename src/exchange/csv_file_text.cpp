#include "exchange/csv_file_text.h"

#include "exchange/csv_swimmer_import.h"
#include "exchange/kdw_conversions.h"
#include "platform/sjis/cp932.h"
#include "platform/sjis/utf8.h"

#include <QFile>

#include <optional>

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

// The index of the first line that is UTF-8 text: one line an editor wrote so into a CP932
// file (it would decode as CP932 into a garbled name).
std::optional<qsizetype> firstUtf8Line(QByteArrayView bytes)
{
    qsizetype index = 0;
    for (qsizetype from = 0; from < bytes.size(); ++index) {
        qsizetype end = from;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        if (sjis::isUtf8Text(bytes.sliced(from, end - from)))
            return index;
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

} // namespace

QString csvFileText(const QByteArray& bytes, const QString& path)
{
    if (bytes.startsWith(kUtf8Mark))
        throw refused(kUtf8File, 0, path);
    // The whole file decides its encoding; a CP932 file may still hold a line an editor saved
    // as UTF-8.
    if (sjis::isUtf8Text(bytes))
        throw refused(kUtf8File, firstLineBeyondAscii(bytes), path);
    if (const auto line = firstUtf8Line(bytes))
        throw refused(QStringLiteral("UTF-8で保存された行があります。"), *line, path);
    const QString text = sjis::fromCp932(bytes);
    const qsizetype invalid = text.indexOf(QChar(QChar::ReplacementCharacter));
    if (invalid >= 0)
        throw refused(QStringLiteral("シフトJISの文字でないバイトがあります。"), lineEndsBefore(QStringView(text), invalid), path);
    return text;
}

QString readImportText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ImportFileError(FNC_MsgFormat(QStringLiteral("ファイルが読めません。$[%]$%"), {path, file.errorString()}));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw ImportFileError(FNC_MsgFormat(QStringLiteral("ファイルが読めません。$[%]$%"), {path, file.errorString()}));
    return csvFileText(bytes, path);
}

} // namespace exchange
