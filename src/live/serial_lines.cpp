/*
 * Turns a device's section of SWIM.INI into the port, line settings and reply wait of its serial
 * line, and installs a transport for each of the three devices. The device picks the section and
 * default port, then the settings, the wait and the port are read in that order. The first value
 * that cannot be read ends the attempt with a message and no line, so a half-read line is never
 * handed back.
 */
#include "live/serial_lines.h"

#include "common/db_error.h"
#include "common/profile.h"
#include "common/swgene.h"
#include "platform/ui/message_box.h"

namespace live {

namespace {

const QString kPortSettings = QStringLiteral("PortSettings");
const QString kReplyWait = QStringLiteral("ReplyWait");
const QString kDefaultSettings = QStringLiteral("9600,N,8,1");
constexpr int kLongestReplyWaitMs = 10000;

struct DeviceKeys {
    QString section;
    QString portKey; // empty: the port is fixed by the device
    short port;      // the port when the key is blank or absent
};

// The LED board leaves the switch for the last return: its port follows the board type (2 for type
// 1, otherwise 3) and its empty key makes the port lookup be skipped.
DeviceKeys keysOf(LineDevice device)
{
    switch (device) {
    case LineDevice::Console:
        return {QStringLiteral("Timing"), QStringLiteral("TimingPort"), 1};
    case LineDevice::Scoreboard:
        return {QStringLiteral("Denko"), QStringLiteral("DenkoPort"), 2};
    case LineDevice::LedBoard:
        break;
    }
    // The ports of the LED boards' port-in-use messages.
    return {QStringLiteral("LED"), QString(), short(swgene::gLedType == 1 ? 2 : 3)};
}

void refuse(const QString& section, const QString& key, const QString& value)
{
    ui::msgBox(QStringLiteral("SWIM.INI の [%1] %2 の設定「%3」を読み取れません。\r\n回線を開けません。")
                   .arg(section, key, value),
               ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, dberr::appTitle());
}

} // namespace

std::optional<SerialLine> describeSerialLine(LineDevice device)
{
    const DeviceKeys keys = keysOf(device);
    QString folder;
    const QString ini = FNC_SwimIniPath(folder);
    const auto value = [&](const QString& key) { return GetProfileEx(ini, keys.section, key).trimmed(); };

    const QString settingsText = value(kPortSettings);
    const std::optional<LineSettings> settings =
        parseLineSettings(settingsText.isEmpty() ? kDefaultSettings : settingsText);
    if (!settings) {
        refuse(keys.section, kPortSettings, settingsText);
        return std::nullopt;
    }
    const QString waitText = value(kReplyWait);
    bool waitRead = true;
    // A blank wait leaves waitRead true and takes the default; text that is no number clears it,
    // and 0 or 10001 falls outside the range.
    const int waitMs = waitText.isEmpty() ? kDefaultReplyWaitMs : waitText.toInt(&waitRead);
    if (!waitRead || waitMs < 1 || waitMs > kLongestReplyWaitMs) {
        refuse(keys.section, kReplyWait, waitText);
        return std::nullopt;
    }
    int port = keys.port;
    if (!keys.portKey.isEmpty()) {
        const QString portText = value(keys.portKey);
        bool portRead = true;
        // A blank key keeps the device's own port, so the Timing section without TimingPort opens
        // port 1.
        if (!portText.isEmpty())
            port = portText.toInt(&portRead);
        if (!portRead || port < 1) {
            refuse(keys.section, keys.portKey, portText);
            return std::nullopt;
        }
    }
    return SerialLine{portDevice(programFolder(), port), *settings, waitMs};
}

// The lambdas put off reading the settings until a transport calls them. The transports are
// declared before the scoped objects that receive them, so they are built first and destroyed
// last; keep that order.
SerialLines::SerialLines()
    : console_([] { return describeSerialLine(LineDevice::Console); }),
      scoreboard_([] { return describeSerialLine(LineDevice::Scoreboard); }),
      ledBoard_([] { return describeSerialLine(LineDevice::LedBoard); }),
      useConsole_(LineDevice::Console, console_), useScoreboard_(LineDevice::Scoreboard, scoreboard_),
      useLedBoard_(LineDevice::LedBoard, ledBoard_)
{
}

} // namespace live
