#pragma once
// The settings of a serial line as the settings file writes them ("9600,N,8,1": speed,
// parity, data bits, stop bits) and the device that stands for a port number.

#include <QString>

#include <optional>

struct LineSettings {
    enum class Parity { None, Even, Odd, Mark, Space };
    enum class StopBits { One, OneAndHalf, Two };

    int speed = 9600;
    Parity parity = Parity::None;
    int dataBits = 8;
    StopBits stopBits = StopBits::One;
};

// The settings of a text of four comma-separated parts: a speed above 0; N, E, O, M or S
// (either case); 5 to 8 data bits; 1, 1.5 or 2 stop bits. Blanks around a part are
// allowed. Nothing when the text cannot be read so.
std::optional<LineSettings> parseLineSettings(const QString& text);

// The device of port n: the file a link named "COMn" in the program folder points at (so a
// USB adapter can stand for any port), else /dev/ttyS(n-1). Empty for a port below 1.
QString portDevice(const QString& programFolder, int port);
