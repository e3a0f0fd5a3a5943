#pragma once
// The scoreboard's side of the line: the line frame with its check value, and the
// transmission with its three-character reply (second character the reply code, third
// ETX). Every scoreboard output of both heat screens and of the event board goes
// through transmitToBoard, so a failed output reads the same everywhere.

#include <QByteArray>
#include <QString>
#include <QStringList>

class LineTransport;

namespace board {

// Control characters of the scoreboard line.
inline constexpr char kStx = '\x02';
inline constexpr char kEtx = '\x03';
inline constexpr char kAck = '\x06';
inline constexpr char kBel = '\x07';
inline constexpr char kDc1 = '\x11';
inline constexpr char kDc3 = '\x13';
inline constexpr char kDc4 = '\x14';
inline constexpr char kNak = '\x15';
inline constexpr char kCan = '\x18';

// The 5-character check value of frame bytes (CP932, from STX up to and including ETX):
// the signed sum of the characters, a single-byte character counting its byte value and
// a double-byte one its two-byte code as a negative 16-bit number; the last five
// characters of the decimal text of sum + 100000 (a minus sign included).
QString frameCheckValue(const QByteArray& frameBytes);

// The line frame: STX "V", then for each line DC1, the column code ("00" or "16"), the
// line number from "00" and the line's text, then ETX and the check value. The parts
// follow one another on the line with nothing between them.
QByteArray lineFrame(const QStringList& lines, const QString& columnCode);

// How a transmission ended.
enum class BoardReply { Done, Malformed, Nak, Can, Bel, TimedOut, NotOpened };

// Sends the content and evaluates the reply: ACK or any unlisted code is done; NAK sends
// again up to three sends in all; BEL reads again without sending, up to three reads;
// CAN fails at once. No reply within the line's reply wait after a send is a timeout; a
// reply that is not exactly three bytes ending in ETX is malformed, and so is silence
// after a BEL and every reply of the null line. A line that cannot be opened sends
// nothing. The repeats wait 10 ms each (SUB_WaitBusy).
BoardReply transmitToBoard(LineTransport& line, const QByteArray& content);

// The reason text shown for a failed transmission ("(受信ﾌﾚｰﾑ異常)" and so on; a line
// that cannot be opened is "(その他の異常)").
QString boardFailureReason(BoardReply reply);

// "電光表示盤に出力されませんでした。接続を確認して下さい。", a line break, then the
// reason centred in 56 characters (leading blanks only).
QString boardFailureMessage(BoardReply reply);

// Shows the failure message (critical icon, OK, the program's title).
void showBoardFailure(BoardReply reply);

// Transmits through the scoreboard's line and shows the failure message when it fails; true
// when the output is done.
bool sendToBoard(const QByteArray& content);

} // namespace board
