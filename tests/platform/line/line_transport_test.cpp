/*
 * Checks which transport is current for each line device, and how the null and fake transports
 * behave. A scoped object installs a transport for all devices or for one and puts the previous
 * one back when it goes, so scopes can be nested. The current transport is state shared by the
 * whole program, so a test that installs one has to undo it before the next runs.
 */
#include "platform/line/fake_transport.h"
#include "platform/line/line_transport.h"

#include <gtest/gtest.h>

TEST(LineTransport, NullTransportIsCurrentUnlessAnotherIsInstalledAndComesBackAfter)
{
    for (const LineDevice device : kLineDevices)
        EXPECT_TRUE(currentLineTransport(device).isNull());
    {
        FakeTransport fake;
        // Declared after the fake, so it is destroyed first and the fake is no longer current when
        // it goes.
        ScopedLineTransport use(fake);
        for (const LineDevice device : kLineDevices)
            EXPECT_EQ(&currentLineTransport(device), &fake);
        FakeTransport board;
        {
            ScopedLineTransport useBoard(LineDevice::Scoreboard, board);
            EXPECT_EQ(&currentLineTransport(LineDevice::Scoreboard), &board);
            EXPECT_EQ(&currentLineTransport(LineDevice::Console), &fake) << "each device has a line of its own";
        }
        // The end of the inner scope brings back the fake of the outer one, not the null
        // transport.
        EXPECT_EQ(&currentLineTransport(LineDevice::Scoreboard), &fake);
    }
    for (const LineDevice device : kLineDevices)
        EXPECT_TRUE(currentLineTransport(device).isNull());
}

TEST(LineTransport, LinesHeldByAScreenAreClosedWhenItGoes)
{
    FakeTransport console, board;
    ScopedLineTransport useConsole(LineDevice::Console, console);
    ScopedLineTransport useBoard(LineDevice::Scoreboard, board);
    console.open();
    board.open();
    {
        // The held object names only the scoreboard, so its end closes that line and leaves the
        // console's open.
        LinesHeld held{LineDevice::Scoreboard};
    }
    EXPECT_FALSE(board.isOpen());
    EXPECT_TRUE(console.isOpen());
}

TEST(LineTransport, NullTransportOpensDropsBytesAndReceivesNothing)
{
    NullTransport line;
    EXPECT_TRUE(line.open());
    line.send("\x02R0\x03");
    EXPECT_TRUE(line.receive(1000).isEmpty());
    line.close();
    EXPECT_FALSE(line.isOpen());
}

TEST(LineTransport, FakeRecordsEveryByteSentAndReplaysArrivalsInOrderThenTimesOut)
{
    FakeTransport line;
    ASSERT_TRUE(line.open());
    line.send(QByteArray("\x1b[2J", 4));
    // The length has to be given: without it QByteArray would stop at the NUL and hold nothing.
    line.send(QByteArray("\x00\xff", 2)); // NUL and high bytes pass untouched
    // sent() joins both sends into 4 + 2 = 6 bytes, while sends() keeps them apart by call.
    EXPECT_EQ(line.sent(), QByteArray("\x1b[2J\x00\xff", 6));
    ASSERT_EQ(line.sends().size(), 2);
    EXPECT_EQ(line.sends()[1], QByteArray("\x00\xff", 2));

    line.script("0");
    // Each receive takes one scripted entry, so an empty one acts as a timeout between two
    // arrivals. The fourth receive finds no entry left and comes back empty as well.
    line.script({});
    line.script("-1");
    EXPECT_EQ(line.receive(10), "0");
    EXPECT_TRUE(line.receive(20).isEmpty());
    EXPECT_EQ(line.receive(30), "-1");
    EXPECT_TRUE(line.receive(40).isEmpty());
    EXPECT_EQ(line.receiveTimeouts(), (QList<int>{10, 20, 30, 40}));
}

TEST(LineTransport, FakeThatRefusesToOpenStaysClosedAndCountsTheTries)
{
    FakeTransport line;
    line.refuseOpen();
    EXPECT_FALSE(line.open());
    EXPECT_FALSE(line.open());
    EXPECT_FALSE(line.isOpen());
    // Refused tries count too, so a test can tell how often a caller tried again.
    EXPECT_EQ(line.openCount(), 2);
}
