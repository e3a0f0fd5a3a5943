#include "platform/line/serial_transport.h"

#include <QFile>

#include <unistd.h>

#include <utility>

namespace {

QSerialPort::Parity qtParity(LineSettings::Parity parity)
{
    switch (parity) {
    case LineSettings::Parity::Even:
        return QSerialPort::EvenParity;
    case LineSettings::Parity::Odd:
        return QSerialPort::OddParity;
    case LineSettings::Parity::Mark:
        return QSerialPort::MarkParity;
    case LineSettings::Parity::Space:
        return QSerialPort::SpaceParity;
    case LineSettings::Parity::None:
        break;
    }
    return QSerialPort::NoParity;
}

QSerialPort::StopBits qtStopBits(LineSettings::StopBits stopBits)
{
    switch (stopBits) {
    case LineSettings::StopBits::OneAndHalf:
        return QSerialPort::OneAndHalfStop;
    case LineSettings::StopBits::Two:
        return QSerialPort::TwoStop;
    case LineSettings::StopBits::One:
        break;
    }
    return QSerialPort::OneStop;
}

bool mayReadAndWrite(const QString& device)
{
    return ::access(QFile::encodeName(device).constData(), R_OK | W_OK) == 0;
}

} // namespace

SerialTransport::SerialTransport(Describe describe) : describe_(std::move(describe))
{
    // Kept until the next open: a later timeout must not hide that the line failed.
    QObject::connect(&port_, &QSerialPort::errorOccurred, &port_, [this](QSerialPort::SerialPortError error) {
        if (error == QSerialPort::ReadError || error == QSerialPort::WriteError ||
            error == QSerialPort::ResourceError)
            broken_ = true;
    });
}

bool SerialTransport::open()
{
    if (port_.isOpen())
        return true;
    heldElsewhere_ = false;
    broken_ = false;
    const std::optional<SerialLine> line = describe_();
    if (!line || line->device.isEmpty())
        return false;
    replyWaitMs_ = line->replyWaitMs;
    port_.setPortName(line->device);
    port_.clearError();
    if (!port_.open(QIODevice::ReadWrite)) {
        // The module reports a port locked by another program (or kept by the kernel's
        // exclusive flag) as a permission error, and a device this user may not open too:
        // only a device the user may read and write is held by someone else.
        heldElsewhere_ = port_.error() == QSerialPort::PermissionError && mayReadAndWrite(line->device);
        return false;
    }
    if (!applySettings(line->settings)) {
        port_.close(); // a line the device cannot take would only garble
        return false;
    }
    return true;
}

bool SerialTransport::applySettings(const LineSettings& s)
{
    return port_.setBaudRate(s.speed) && port_.setDataBits(static_cast<QSerialPort::DataBits>(s.dataBits)) &&
           port_.setParity(qtParity(s.parity)) && port_.setStopBits(qtStopBits(s.stopBits)) &&
           port_.setFlowControl(QSerialPort::NoFlowControl);
}

void SerialTransport::close()
{
    if (port_.isOpen())
        port_.close();
}

void SerialTransport::send(const QByteArray& bytes)
{
    if (!port_.isOpen() || port_.write(bytes) < 0)
        return;
    // Out now: the caller may wait next without running events, which alone would move them.
    while (port_.bytesToWrite() > 0)
        if (!port_.waitForBytesWritten(replyWaitMs_))
            return;
}

QByteArray SerialTransport::receive(int timeoutMs)
{
    if (!port_.isOpen())
        return {};
    if (port_.bytesAvailable() == 0)
        port_.waitForReadyRead(timeoutMs);
    return port_.readAll();
}

void SerialTransport::discardInput()
{
    if (!port_.isOpen())
        return;
    port_.clear(QSerialPort::Input);
    port_.readAll();
}
