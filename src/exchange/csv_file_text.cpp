#include "exchange/csv_file_text.h"

#include "exchange/csv_swimmer_import.h"
#include "exchange/kdw_conversions.h"
#include "platform/sjis/cp932.h"
#include "platform/sjis/utf8.h"

#include <QFile>

#include <algorithm>

namespace exchange {

namespace {

const QByteArray kUtf8Mark("\xEF\xBB\xBF");

ImportFileError refused(const QString& reason, qsizetype lineIndex, const QString& path)
{
    return ImportFileError(FNC_MsgFormat(QStringLiteral("%（%行目）$シフトJISで保存したファイルを指定してください。$[%]"),
                                         {reason, QString::number(lineIndex + 1), path}));
}

} // namespace

QString csvFileText(const QByteArray& bytes, const QString& path)
{
    const QString utf8 = QStringLiteral("ファイルがUTF-8で保存されています。");
    if (bytes.startsWith(kUtf8Mark))
        throw refused(utf8, 0, path);
    if (sjis::isUtf8BeyondAscii(bytes)) {
        const auto beyond = std::find_if(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
        throw refused(utf8, QByteArrayView(bytes.begin(), beyond).count('\n'), path);
    }
    const QString text = sjis::fromCp932(bytes);
    const qsizetype invalid = text.indexOf(QChar(QChar::ReplacementCharacter));
    if (invalid >= 0)
        throw refused(QStringLiteral("シフトJISの文字でないバイトがあります。"), QStringView(text).first(invalid).count(QLatin1Char('\n')),
                      path);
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
