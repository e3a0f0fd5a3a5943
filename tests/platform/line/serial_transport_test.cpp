// Serial lines on a pseudo-terminal pair: the test plays the device on the master side, the
// transport opens the slave as it would open a port of the computer.
#include "common/profile.h"
#include "platform/line/line_settings.h"
#include "platform/line/serial_transport.h"
#include "pty_device.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using testsupport::PtyDevice;

// The port's notifiers belong to the thread's event loop.
void coreApp()
{
    // QCoreApplication keeps a reference to argc and goes on using argv, so all three are static
    // and outlive this call. The static pointer makes the first call build the application and
    // later calls reuse it; a second QCoreApplication in one process is not allowed. It is not
    // deleted, so no destructor runs at exit.
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static const auto* app = new QCoreApplication(argc, argv);
    Q_UNUSED(app);
}

LineSettings settings(int speed, LineSettings::Parity parity, int dataBits, LineSettings::StopBits stopBits)
{
    return {speed, parity, dataBits, stopBits};
}

TEST(LineSettingsText, SpeedParityDataAndStopBitsOrNothing)
{
    using P = LineSettings::Parity;
    using S = LineSettings::StopBits;
    // An empty optional marks the rows whose text must be refused, so the table states the
    // expected result for good and bad input alike.
    const std::optional<LineSettings> unreadable;
    const struct {
        const char* text;
        std::optional<LineSettings> read;
    } cases[] = {
        {"9600,N,8,1", settings(9600, P::None, 8, S::One)},
        {" 19200 , e , 7 , 2 ", settings(19200, P::Even, 7, S::Two)},
        {"4800,O,5,1.5", settings(4800, P::Odd, 5, S::OneAndHalf)},
        {"1200,m,8,1", settings(1200, P::Mark, 8, S::One)},
        {"2400,S,6,1", settings(2400, P::Space, 6, S::One)},
        {"9600,X,8,1", unreadable},
        {"9600,N,9,1", unreadable},
        {"9600,N,4,1", unreadable},
        {"9600,N,8,3", unreadable},
        {"0,N,8,1", unreadable},
        {"fast,N,8,1", unreadable},
        {"9600,N,8", unreadable},
        {"9600,N,8,1,0", unreadable},
        {"9600;N;8;1", unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<LineSettings> s = parseLineSettings(QString::fromLatin1(c.text));
        ASSERT_EQ(s.has_value(), c.read.has_value());
        // The assertion above has shown that both sides are filled or both empty, so testing s
        // alone also covers the reads of c.read below.
        if (!s)
            continue;
        EXPECT_EQ(s->speed, c.read->speed);
        EXPECT_EQ(s->parity, c.read->parity);
        EXPECT_EQ(s->dataBits, c.read->dataBits);
        EXPECT_EQ(s->stopBits, c.read->stopBits);
    }
}

TEST(PortNaming, ALinkInTheProgramFolderStandsForThePortElseTheSerialDevice)
{
    const QString folder = programFolder();
    EXPECT_EQ(portDevice(folder, 1), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(portDevice(folder, 3), QStringLiteral("/dev/ttyS2"));
    // Ports count from 1 while the device names count from 0, so port 3 gives ttyS2. Port 0 has no
    // device and gives an empty string.
    EXPECT_EQ(portDevice(folder, 0), QString());
    // Made only after the plain lookups: once port 3 has its link, the same call gives the
    // pseudo-terminal instead of ttyS2.
    PtyDevice device;
    device.linkAs(3);
    EXPECT_EQ(portDevice(folder, 3), device.slaveName());
    EXPECT_EQ(portDevice(folder, 2), QStringLiteral("/dev/ttyS1")) << "only port 3 has a link";
}

class SerialLineOnPty : public testing::Test {
protected:
    // Members are constructed before this body runs, so in the first test the device exists before
    // the application does. The transports are made in the test bodies and so find the application
    // in place.
    SerialLineOnPty() { coreApp(); }
    static SerialTransport::Describe on(const QString& device, int replyWaitMs = 300)
    {
        // The closure holds its own copies of the device name and the wait, because the transport
        // calls it at opening, when the arguments of on() may be gone.
        return [device, replyWaitMs] { return SerialLine{device, LineSettings{}, replyWaitMs}; };
    }
    // One receive may bring only part of what was sent, so the pieces are joined until size bytes
    // are there. After 20 calls it gives up and returns what it has, so lost bytes fail the
    // caller's comparison instead of hanging the test.
    static QByteArray receiveAll(LineTransport& line, int size)
    {
        QByteArray got;
        for (int i = 0; i < 20 && got.size() < size; ++i)
            got += line.receive(100);
        return got;
    }

    PtyDevice device;
};

TEST_F(SerialLineOnPty, BytesCrossTheLineBothWaysUnchanged)
{
    SerialTransport line(on(device.slaveName()));
    ASSERT_TRUE(line.open());
    EXPECT_EQ(line.replyWaitMs(), 300);
    // Every byte value from 0 to 255 once, in order, so a changed, dropped or doubled byte shows
    // in the comparison, whichever value it has.
    const QByteArray all = [] {
        QByteArray bytes;
        for (int b = 0; b < 256; ++b)
            bytes += char(b);
        return bytes;
    }();
    line.send(all);
    // The bytes reach the master side on their own time; without this wait the list read on the
    // next line could still be empty.
    ASSERT_TRUE(device.waitForTransmissions(1));
    EXPECT_EQ(device.transmissions()[0], all)
        << "no byte is translated (CR, LF, NUL and high bytes included)";
    EXPECT_EQ(line.receive(0), QByteArray()) << "nothing came: no wait";
    device.write(all);
    EXPECT_EQ(receiveAll(line, all.size()), all);
    EXPECT_FALSE(line.broken());
}

TEST_F(SerialLineOnPty, ASecondOpenerFindsThePortHeld)
{
    SerialTransport first(on(device.slaveName()));
    SerialTransport second(on(device.slaveName()));
    ASSERT_TRUE(first.open());
    EXPECT_FALSE(second.open());
    EXPECT_TRUE(second.heldElsewhere());
    first.close();
    // The same object that was refused above is tried again: a failed open must leave it usable,
    // and a successful one must clear heldElsewhere().
    EXPECT_TRUE(second.open()) << "closed, the port is free again";
    EXPECT_FALSE(second.heldElsewhere());
}

TEST_F(SerialLineOnPty, ALineThatCannotBeOpenedIsNotHeldElsewhere)
{
    SerialTransport missing(on(programFolder() + QStringLiteral("/no-such-device")));
    EXPECT_FALSE(missing.open());
    EXPECT_FALSE(missing.heldElsewhere());
    int asked = 0;
    // A description without a value stands for settings that could not be had: open() must fail
    // without calling the port held.
    SerialTransport refused([&asked] {
        ++asked;
        return std::optional<SerialLine>();
    });
    EXPECT_FALSE(refused.open());
    EXPECT_FALSE(refused.heldElsewhere());
    // Counted after open() and heldElsewhere(): construction did not ask, the opening asked once,
    // and the query did not ask again.
    EXPECT_EQ(asked, 1) << "the settings are read at the opening";
}

// The probe program, copied where any user may run it: the build tree may lie in a folder that
// only its owner can enter (a home folder, a private temporary folder).
class ReachableProbe {
public:
    // path_ is set only when the folder, the copy and both permission changes have succeeded.
    // After any failure it stays empty, which the test checks before starting the program.
    ReachableProbe()
    {
        const QString copy = folder_.filePath(QStringLiteral("serial_open_probe"));
        // QTemporaryDir creates its folder for the owner alone. Another user needs the execute bit
        // on the folder to reach the copy and on the copy to run it, so both get the same set.
        const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                              QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        if (folder_.isValid() && QFile::copy(QStringLiteral(ZU_SERIAL_OPEN_PROBE), copy) &&
            QFile::setPermissions(folder_.path(), everyone) && QFile::setPermissions(copy, everyone))
            path_ = copy;
    }
    const QString& path() const { return path_; }

private:
    // The folder and the copy in it are removed with this object, so it has to live until the last
    // probe has ended.
    QTemporaryDir folder_{QDir::tempPath() + QStringLiteral("/probe-XXXXXX")};
    QString path_;
};

// What the probe printed, or why it could not be run at all.
struct ProbeOutcome {
    QString printed;
    // Empty when the probe ended normally with exit code 0; only then does printed hold a
    // meaningful answer.
    QString notRun;
};

// Another process opens the port: as a user who may not open the device it only fails; as one
// who may, it finds the port held while this test holds it.
TEST_F(SerialLineOnPty, APortTheUserMayNotOpenIsNotTakenForOneHeldElsewhere)
{
    const ReachableProbe program;
    ASSERT_FALSE(program.path().isEmpty()) << "the probe could not be copied to a temporary folder";
    // Runs the probe once and waits for it. With mayOpen false, the device's mode is 0 for the
    // length of the run; the mode is set to 0620 afterwards in either case, so each call starts
    // from the same state.
    const auto probe = [this, &program](bool mayOpen) {
        QProcess process;
        const QByteArray slave = QFile::encodeName(device.slaveName());
        if (!mayOpen) {
            ::chmod(slave.constData(), 0); // outside the group the device is for
            if (::geteuid() == 0) // the superuser may open anything: the probe runs as nobody
                process.setChildProcessModifier([] {
                    // The groups and the group id go first, since after setuid() the process no
                    // longer has the right to change them. This runs in the child before the probe
                    // is loaded, hence _exit(), which skips the exit handlers inherited from the
                    // test. Code 3 ends up in notRun.
                    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                        ::_exit(3);
                });
        }
        process.start(program.path(), {device.slaveName()});
        // False when the probe could not start or is still running after 10 seconds; both count as
        // not run.
        const bool finished = process.waitForFinished(10000);
        ::chmod(slave.constData(), 0620);
        ProbeOutcome outcome{QString::fromLatin1(process.readAllStandardOutput()), {}};
        if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            outcome.notRun = QStringLiteral("the probe did not run (%1, exit code %2): %3")
                                 .arg(process.errorString())
                                 .arg(process.exitCode())
                                 .arg(QString::fromLocal8Bit(process.readAllStandardError()));
        return outcome;
    };
    // Tried first with nobody holding the port, so "failed" can only come from the missing
    // permission. Where the probe cannot be run as such a user, the test is skipped, not failed.
    const ProbeOutcome unprivileged = probe(false);
    if (!unprivileged.notRun.isEmpty())
        GTEST_SKIP() << qPrintable(unprivileged.notRun);
    EXPECT_EQ(unprivileged.printed, QStringLiteral("failed"));
    SerialTransport holder(on(device.slaveName()));
    ASSERT_TRUE(holder.open());
    EXPECT_EQ(probe(true).printed, QStringLiteral("held"));
    // Taking the permissions away does not disturb the holder, whose descriptor is already open:
    // the mode is checked at opening only. The port is thus held and forbidden at once, and the
    // refusal must win.
    EXPECT_EQ(probe(false).printed, QStringLiteral("failed")) << "held or not, the user may not open it";
    holder.close();
    EXPECT_EQ(probe(true).printed, QStringLiteral("opened"));
}

TEST_F(SerialLineOnPty, ADeviceGoneBreaksTheLineAndItCannotBeOpenedAgain)
{
    device.linkAs(7);
    // The link is looked up inside the closure, so each opening resolves port 7 anew instead of
    // keeping the name found the first time.
    SerialTransport line([] { return SerialLine{portDevice(programFolder(), 7), LineSettings{}, 300}; });
    ASSERT_TRUE(line.open());
    device.unplug();
    // The loss may be noticed by a read or by a notifier that needs the event loop, so each round
    // gives both a chance. The loop ends after 20 rounds even if the line never reports itself
    // broken.
    for (int i = 0; i < 20 && !line.broken(); ++i) {
        line.receive(50);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(line.broken());
    EXPECT_FALSE(openLine(line));
    EXPECT_FALSE(line.isOpen());
}

} // namespace
