#include "board/event_board_link.h"

#include "common/db_error.h"
#include "platform/ui/message_box.h"

namespace board {

namespace {

// The five-digit check text of a framed page: 100000 plus the codes of its characters, a
// double-byte character counting as its two-byte code read as a signed 16-bit number.
QByteArray checkText(const QByteArray& framed)
{
    long sum = 0;
    for (qsizetype i = 0; i < framed.size(); ++i) {
        const auto lead = static_cast<unsigned char>(framed[i]);
        const bool doubleByte = ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) && i + 1 < framed.size();
        if (doubleByte) {
            sum += static_cast<qint16>((lead << 8) | static_cast<unsigned char>(framed[++i]));
        } else {
            sum += lead;
        }
    }
    return QByteArray::number(100000 + sum).right(5);
}

} // namespace

BoardLink unansweredBoardLink()
{
    BoardLink link;
    link.exchange = [](const QByteArray&) {
        const QString reason = QStringLiteral("(受信ﾌﾚｰﾑ異常)");
        ui::msgBox(QStringLiteral("電光表示盤に出力されませんでした。接続を確認して下さい。\r")
                       + QString((56 - reason.size()) / 2, QLatin1Char(' ')) + reason,
                   ui::MsgButtons::Ok, ui::MsgIcon::Critical, dberr::appTitle());
        return false;
    };
    link.frameCheck = checkText;
    return link;
}

} // namespace board
