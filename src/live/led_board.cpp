#include "live/led_board.h"

#include "common/db_error.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "common/wait.h"
#include "platform/line/line_transport.h"
#include "platform/ui/message_box.h"

namespace live {

namespace {

const QString kBoardFailed = QStringLiteral("LED表示盤に出力できませんでした。");

void showPortInUse(const QString& port)
{
    ui::msgBox(port + QStringLiteral("は他のアプリケーションにて使用中です。\rＬＥＤ表示盤へ表示出来ません。"),
               ui::MsgButtons::Ok, ui::MsgIcon::Information, dberr::appTitle());
}

// The board's line, opened when it is not yet; false when it cannot be opened, after the
// port-in-use message when another program holds the port (any other failure is silent).
bool openBoardLine(LineTransport& line, const QString& port)
{
    if (openLine(line))
        return true;
    if (line.heldElsewhere())
        showPortInUse(port);
    return false;
}

// One transmission of a type 1 board and its reply code. Where no line is joined the
// transmission counts as done; otherwise the board's answer decides, and a board that
// does not answer did not show the text ("-1").
QByteArray transmit1(LineTransport& line, int number, const QByteArray& text)
{
    const QByteArray bytes = ledTransmission1(number, text);
    if (bytes.isEmpty())
        return "0";
    line.discardInput(); // a reply too late for the transmission before is not this one's
    line.send(bytes);
    if (line.isNull())
        return "0";
    const QByteArray reply = readLedReply(line);
    return reply.isEmpty() ? QByteArray("-1") : reply;
}

QString failureText(const QByteArray& reply)
{
    if (reply == "-999")
        return QStringLiteral("未定義エラーコード受信");
    return kBoardFailed;
}

// Sends each line with its transmission number, waiting a second after each; the reply
// code of the last transmission, stopping at the first that is not "0".
QByteArray transmitBoth(LineTransport& line, const std::array<QByteArray, 2>& lines)
{
    QByteArray reply = "0";
    for (int number = 1; number <= 2; ++number) {
        reply = transmit1(line, number, lines[number - 1]);
        SUB_WaitBusy(1.0f);
        if (reply != "0")
            break;
    }
    return reply;
}

} // namespace

QByteArray readLedReply(LineTransport& line)
{
    const auto lineEnd = [](const QByteArray& bytes) {
        const qsizetype cr = bytes.indexOf('\r');
        return cr >= 0 ? cr : bytes.indexOf('\n');
    };
    const QByteArray reply = receiveWithin(line, [&](const QByteArray& taken) { return lineEnd(taken) >= 0; });
    const qsizetype end = lineEnd(reply);
    return (end >= 0 ? reply.left(end) : reply).trimmed();
}

void SUB_LedBoard0(short mode)
{
    const QByteArray frame = ledFrame0(mode, currentLedEvent());
    LineTransport& line = currentLineTransport(LineDevice::LedBoard);
    if (!frame.isEmpty() && openBoardLine(line, QStringLiteral("ＣＯＭ３")))
        line.send(frame);
    SUB_WaitBusy(1.0f);
}

void SUB_LedBoard1(short mode)
{
    if (swgene::gDenkoUse)
        return;
    LineTransport& line = currentLineTransport(LineDevice::LedBoard);
    if (!openBoardLine(line, QStringLiteral("ＣＯＭ２")))
        return;
    const QByteArray clear("\x1b[2J");
    QByteArray reply = transmitBoth(line, {clear, clear});
    if (reply == "0" && mode != 0) {
        const LedEvent event = currentLedEvent();
        const bool classes = クラス有無取得();
        const QString className = classes ? クラス名取得(event.classNo) : QString();
        reply = transmitBoth(line, mode == 1 ? ledTitleLines1(event, classes, className)
                                             : std::array<QByteArray, 2>{});
    }
    if (reply != "0")
        ui::msgBox(failureText(reply), ui::MsgButtons::Ok, ui::MsgIcon::Critical, dberr::appTitle());
}

} // namespace live
