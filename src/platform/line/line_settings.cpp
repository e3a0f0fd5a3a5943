/*
 * Reads a line's settings from text and finds the device for a port number. Parsing is all or
 * nothing: the parts are converted first and then checked together, so a single bad part gives
 * nullopt and no default slips in.
 */
#include "platform/line/line_settings.h"

#include <QFileInfo>
#include <QStringList>

namespace {

std::optional<LineSettings::Parity> parityOf(const QString& letter)
{
    using P = LineSettings::Parity;
    static const struct {
        const char* letter;
        P parity;
    } parities[] = {{"N", P::None}, {"E", P::Even}, {"O", P::Odd}, {"M", P::Mark}, {"S", P::Space}};
    for (const auto& p : parities)
        if (letter.compare(QLatin1String(p.letter), Qt::CaseInsensitive) == 0)
            return p.parity;
    return std::nullopt;
}

std::optional<LineSettings::StopBits> stopBitsOf(const QString& text)
{
    using S = LineSettings::StopBits;
    if (text == QLatin1String("1"))
        return S::One;
    if (text == QLatin1String("1.5"))
        return S::OneAndHalf;
    if (text == QLatin1String("2"))
        return S::Two;
    return std::nullopt;
}

} // namespace

std::optional<LineSettings> parseLineSettings(const QString& text)
{
    QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return std::nullopt;
    for (QString& part : parts)
        part = part.trimmed();
    bool speedOk = false;
    bool bitsOk = false;
    LineSettings s;
    s.speed = parts[0].toInt(&speedOk);
    // Parity comes before the data bits in the text: "9600, e,7,1" gives speed 9600, even parity,
    // 7 data bits and one stop bit.
    s.dataBits = parts[2].toInt(&bitsOk);
    const auto parity = parityOf(parts[1]);
    const auto stop = stopBitsOf(parts[3]);
    if (!speedOk || s.speed <= 0 || !bitsOk || s.dataBits < 5 || s.dataBits > 8 || !parity || !stop)
        return std::nullopt;
    s.parity = *parity;
    s.stopBits = *stop;
    return s;
}

QString portDevice(const QString& programFolder, int port)
{
    if (port < 1)
        return {};
    const QFileInfo link(programFolder + QStringLiteral("/COM%1").arg(port));
    // canonicalFilePath is empty when the link's target does not exist, as with an unplugged
    // adapter; the target as linked is then returned instead of an empty name.
    if (link.isSymLink())
        return link.canonicalFilePath().isEmpty() ? link.symLinkTarget() : link.canonicalFilePath();
    // Ports count from 1 and these devices from 0, so port 1 is /dev/ttyS0.
    return QStringLiteral("/dev/ttyS%1").arg(port - 1);
}
