#include "live/led_board.h"

#include "common/db_error.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "common/wait.h"
#include "platform/line/line_transport.h"
#include "platform/ui/message_box.h"

namespace live {

namespace {

// How long the board may stay quiet before its reply counts as not coming.
constexpr int kReplyTimeoutMs = 1000;

const QString kBoardFailed = QStringLiteral("LED表示盤に出力できませんでした。");

void showPortInUse(const QString& port)
{
    ui::msgBox(port + QStringLiteral("は他のアプリケーションにて使用中です。\rＬＥＤ表示盤へ表示出来ません。"),
               ui::MsgButtons::Ok, ui::MsgIcon::Information, dberr::appTitle());
}

// The line, opened when it is not yet; false (after the port-in-use message) when it
// cannot be opened.
bool openLine(LineTransport& line, const QString& port)
{
    if (line.isOpen() || line.open())
        return true;
    showPortInUse(port);
    return false;
}

// One transmission of a type 1 board and its reply code. Where no line is joined the
// transmission counts as done; otherwise the board's answer decides, and silence is
// reported as its own failure.
QByteArray transmit1(LineTransport& line, int number, const QByteArray& text)
{
    const QByteArray bytes = ledTransmission1(number, text);
    if (bytes.isEmpty())
        return "0";
    line.send(bytes);
    if (line.isNull())
        return "0";
    return readLedReply(line);
}

QString failureText(const QByteArray& reply)
{
    if (reply.isEmpty())
        return QStringLiteral("LED表示盤から応答がありませんでした。");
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
    QByteArray reply;
    for (;;) {
        const QByteArray part = line.receive(kReplyTimeoutMs);
        if (part.isEmpty())
            return reply.trimmed();
        reply += part;
        const qsizetype end = reply.indexOf('\r') >= 0 ? reply.indexOf('\r') : reply.indexOf('\n');
        if (end >= 0)
            return reply.left(end).trimmed();
    }
}

void SUB_LedBoard0(short mode)
{
    const QByteArray frame = ledFrame0(mode, currentLedEvent());
    LineTransport& line = currentLineTransport();
    if (!frame.isEmpty() && openLine(line, QStringLiteral("ＣＯＭ３")))
        line.send(frame);
    SUB_WaitBusy(1.0f);
}

void SUB_LedBoard1(short mode)
{
    if (swgene::gDenkoUse)
        return;
    LineTransport& line = currentLineTransport();
    if (!openLine(line, QStringLiteral("ＣＯＭ２")))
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
