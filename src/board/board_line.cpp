#include "board/board_line.h"

#include "common/db_error.h"
#include "common/wait.h"
#include "platform/line/line_transport.h"
#include "platform/sjis/cp932.h"
#include "platform/ui/message_box.h"

namespace board {

namespace {

constexpr int kReplyLength = 3;
constexpr int kMaxRepeats = 2;
constexpr float kRepeatWaitSeconds = 0.01f;

// The short pause before a repeat; lets no events run.
void waitBeforeRepeat()
{
    SUB_WaitBusy(float(kRepeatWaitSeconds));
}

bool isLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9f) || (byte >= 0xe0 && byte <= 0xfc);
}

// The reply as it arrives: pieces are joined until three bytes have come or the line
// stays quiet for the line's reply wait.
QByteArray readReply(LineTransport& line)
{
    QByteArray reply;
    while (reply.size() < kReplyLength) {
        const QByteArray part = line.receive(line.replyWaitMs());
        if (part.isEmpty())
            break;
        reply += part;
    }
    return reply;
}

bool wellFormed(const QByteArray& reply)
{
    return reply.size() == kReplyLength && reply.back() == kEtx;
}

} // namespace

QString frameCheckValue(const QByteArray& frameBytes)
{
    qint32 total = 0;
    for (qsizetype i = 0; i < frameBytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(frameBytes[i]);
        if (isLeadByte(byte) && i + 1 < frameBytes.size()) {
            const auto trail = static_cast<unsigned char>(frameBytes[++i]);
            total += byte * 256 + trail - 65536;
        } else {
            total += byte;
        }
    }
    return QString::number(qint64(total) + 100000).right(5);
}

QByteArray lineFrame(const QStringList& lines, const QString& columnCode)
{
    QByteArray frame;
    frame += kStx;
    frame += 'V';
    for (qsizetype k = 0; k < lines.size(); ++k) {
        frame += kDc1;
        frame += columnCode.toLatin1();
        frame += QByteArray::number(k).rightJustified(2, '0');
        frame += sjis::toCp932(lines[k]);
    }
    frame += kEtx;
    return frame + frameCheckValue(frame).toLatin1();
}

BoardReply transmitToBoard(LineTransport& line, const QByteArray& content)
{
    if (!openLine(line))
        return BoardReply::NotOpened;
    int naks = 0;
    int bels = 0;
    bool sent = false;
    const auto send = [&] {
        line.discardInput(); // a reply that came too late for an output before is not this one's
        line.send(content);
        sent = true;
    };
    send();
    for (;;) {
        const QByteArray reply = readReply(line);
        // Silence after a send is a timeout; where no line is joined nothing ever answers,
        // and after a BEL the reply read again is what the line delivered since.
        if (reply.isEmpty() && sent && !line.isNull())
            return BoardReply::TimedOut;
        sent = false;
        if (!wellFormed(reply))
            return BoardReply::Malformed;
        switch (reply[1]) {
        case kNak:
            if (naks == kMaxRepeats)
                return BoardReply::Nak;
            ++naks;
            waitBeforeRepeat();
            send();
            break;
        case kBel:
            if (bels == kMaxRepeats)
                return BoardReply::Bel;
            ++bels;
            waitBeforeRepeat();
            break;
        case kCan:
            return BoardReply::Can;
        default:
            return BoardReply::Done; // ACK, and any code the board does not define
        }
    }
}

QString boardFailureReason(BoardReply reply)
{
    switch (reply) {
    case BoardReply::TimedOut:
        return QStringLiteral("(受信ﾀｲﾑ･ｱｳﾄ)");
    case BoardReply::Malformed:
        return QStringLiteral("(受信ﾌﾚｰﾑ異常)");
    case BoardReply::Nak:
        return QStringLiteral("(NAK(&h15)受信)");
    case BoardReply::Can:
        return QStringLiteral("(CAN(&h18)受信)");
    case BoardReply::Bel:
        return QStringLiteral("(BEL(&h07)受信)");
    case BoardReply::NotOpened:
    case BoardReply::Done:
        break;
    }
    return QStringLiteral("(その他の異常)");
}

QString boardFailureMessage(BoardReply reply)
{
    const QString reason = boardFailureReason(reply);
    const qsizetype blanks = std::max<qsizetype>(0, (56 - reason.size()) / 2);
    return QStringLiteral("電光表示盤に出力されませんでした。接続を確認して下さい。\r\n") +
           QString(blanks, QLatin1Char(' ')) + reason;
}

void showBoardFailure(BoardReply reply)
{
    ui::msgBox(boardFailureMessage(reply), ui::MsgButtons::Ok, ui::MsgIcon::Critical, dberr::appTitle());
}

bool sendToBoard(const QByteArray& content)
{
    const BoardReply reply = transmitToBoard(currentLineTransport(LineDevice::Scoreboard), content);
    if (reply == BoardReply::Done)
        return true;
    showBoardFailure(reply);
    return false;
}

} // namespace board
