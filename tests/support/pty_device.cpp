/*
 * Plays a serial device on the master side of a pseudo-terminal. A thread started by the
 * constructor gathers the bytes the program sends, cuts them into transmissions at pauses, and
 * after each cut writes back the next queued answer. The test's thread queues answers, writes
 * unasked bytes and waits for transmissions while running Qt events. One mutex guards the master
 * descriptor, the transmissions and the queued answers; the destructor joins the thread before it
 * closes the master.
 */
#include "pty_device.h"

#include "common/profile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace testsupport {

namespace {

// A pause this long ends a transmission; bytes 10 ms apart stay in one.
constexpr int kQuietMs = 30;
constexpr int kPieceGapMs = 150;

} // namespace

PtyDevice::PtyDevice()
{
    int slave = -1;
    char name[128] = {};
    termios raw{};
    // Raw mode keeps the line from echoing or translating bytes, so binary data passes unchanged.
    cfmakeraw(&raw);
    if (openpty(&master_, &slave, name, &raw, nullptr) != 0)
        return;
    slave_ = QString::fromLatin1(name);
    ::close(slave); // the program opens it by name
    thread_ = std::thread([this] { run(); });
}

PtyDevice::~PtyDevice()
{
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    closeMaster();
}

namespace {

void linkPort(const QString& target, int port)
{
    const QString name = programFolder() + QStringLiteral("/COM%1").arg(port);
    // QFile::link does not overwrite an existing name, so an earlier link has to go first.
    QFile::remove(name);
    QFile::link(target, name);
}

} // namespace

void PtyDevice::linkAs(int port) const
{
    linkPort(slave_, port);
    linkedPorts_ << port;
}

void PtyDevice::unplug()
{
    closeMaster();
    for (const int port : linkedPorts_)
        linkPort(programFolder() + QStringLiteral("/unplugged"), port);
}

void PtyDevice::answer(const QList<QList<QByteArray>>& replies)
{
    const std::lock_guard lock(mutex_);
    replies_ += replies;
}

void PtyDevice::write(const QByteArray& bytes)
{
    const std::lock_guard lock(mutex_);
    if (master_ < 0)
        return;
    const ssize_t written = ::write(master_, bytes.constData(), size_t(bytes.size()));
    Q_UNUSED(written); // a test reads what arrived, not what was meant to
}

void PtyDevice::closeMaster()
{
    const std::lock_guard lock(mutex_);
    if (master_ >= 0)
        ::close(master_);
    master_ = -1;
}

QList<QByteArray> PtyDevice::transmissions() const
{
    const std::lock_guard lock(mutex_);
    return transmissions_;
}

template <typename Done> bool PtyDevice::waitUntil(Done done, int timeoutMs) const
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.hasExpired(timeoutMs))
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    return true;
}

bool PtyDevice::waitForTransmissions(int n, int timeoutMs) const
{
    return waitUntil([&] { return transmissions().size() >= n; }, timeoutMs);
}

bool PtyDevice::waitForBytes(qsizetype n, int timeoutMs) const
{
    // Joining drops the cuts: transmissions of 3 and 5 bytes satisfy n = 8.
    return waitUntil([&] { return transmissions().join().size() >= n; }, timeoutMs);
}

// Runs on the device's thread, so nothing is read during the gaps: bytes arriving meanwhile wait
// until the last piece is written.
void PtyDevice::reply(const QList<QByteArray>& pieces)
{
    answering_ = true;
    for (qsizetype i = 0; i < pieces.size() && !stop_; ++i) {
        if (i > 0)
            QThread::msleep(kPieceGapMs);
        write(pieces[i]);
    }
    answering_ = false;
}

void PtyDevice::run()
{
    QByteArray current;
    QElapsedTimer sinceByte;
    while (!stop_) {
        int fd;
        {
            const std::lock_guard lock(mutex_);
            fd = master_;
        }
        if (fd < 0)
            return;
        pollfd p{fd, POLLIN, 0};
        // Until the program opens the slave, the master reports a hang-up: wait for it.
        if (::poll(&p, 1, 5) > 0 && (p.revents & POLLIN)) {
            char buffer[4096];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0) {
                current.append(buffer, n);
                sinceByte.start();
                continue;
            }
        } else if (p.revents & POLLHUP) {
            // A hang-up makes poll return at once; without this sleep the loop would spin.
            QThread::msleep(5);
        }
        if (current.isEmpty() || sinceByte.elapsed() < kQuietMs)
            continue;
        // Taken under the lock but written after it is released, because write() locks the same
        // non-recursive mutex. With no answer queued the list stays empty and nothing is written.
        QList<QByteArray> pieces;
        {
            const std::lock_guard lock(mutex_);
            transmissions_ << std::exchange(current, QByteArray());
            if (!replies_.isEmpty())
                pieces = replies_.takeFirst();
        }
        reply(pieces);
    }
}

} // namespace testsupport
