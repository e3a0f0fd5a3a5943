/*
 * Builds the text of the log of refused records, a heading followed by one line for each refusal,
 * and turns it into CP932 bytes for the file.
 */
#include "exchange/kdw_log.h"

#include "exchange/kdw_conversions.h"
#include "platform/sjis/cp932.h"

namespace exchange {

namespace {

QString rightAligned10(int number)
{
    // 123 becomes seven blanks and "123"; a ten-digit number loses only its sign position.
    return signedText(number).rightJustified(10, QLatin1Char(' ')).right(10);
}

const QString kRule = QString(83, QLatin1Char('_')) + QStringLiteral("\r\n");

} // namespace

QString logTitle()
{
    return QStringLiteral("取り込み拒否データ\r\n");
}

QString logHeading()
{
    return logTitle() + kRule + QStringLiteral("元登録Ｎｏ　先登録Ｎｏ　拒否理由\r\n") + kRule + QStringLiteral("\r\n");
}

QString rejectionLine(int oldNumber, int newNumber, const QString& reason)
{
    return FNC_MsgFormat(QStringLiteral(" %　 %      %$"), {rightAligned10(oldNumber), rightAligned10(newNumber), reason});
}

QByteArray logFileBytes(const QString& logText)
{
    return sjis::toCp932(logText);
}

} // namespace exchange
