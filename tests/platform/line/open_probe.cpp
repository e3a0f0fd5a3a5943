// Opens the serial device named on the command line as the program does, in a process of its
// own (and so as the user the test starts it as), and prints what came of it: "opened",
// "held" (another program holds the port) or "failed".
#include "platform/line/serial_transport.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString device = QString::fromLocal8Bit(argv[1]);
    SerialTransport line([device] { return SerialLine{device, LineSettings{}, 300}; });
    const char* outcome = line.open() ? "opened" : line.heldElsewhere() ? "held" : "failed";
    std::fputs(outcome, stdout);
    return 0;
}
