/*
 * Checks how the state of the timing link is found and how its line is opened. The check reads a
 * pending frame from the swgene globals or else queries the console, and leaves its result in two
 * other globals. The start is judged by its return value and by how often a fake line was opened.
 */
#include "common/swgene.h"
#include "live/timing_link.h"
#include "platform/line/fake_transport.h"

#include <gtest/gtest.h>

namespace {

class TimingLink : public testing::Test {
protected:
    void TearDown() override
    {
        swgene::gPendingFrame.clear();
        swgene::gPendingFlg = false;
        swgene::gPendingSel = 0;
    }
};

TEST_F(TimingLink, CheckAsATableOfLinesAndPendingFrames)
{
    enum class Line { None, Answers, Silent, WontOpen };
    const struct {
        const char* name;
        Line line;
        bool pending;
        bool up;
        short sel;
    } cases[] = {
        {"no line, no pending frame: down", Line::None, false, false, 0},
        {"no line, pending frame: up, frame first", Line::None, true, true, 1},
        {"console answers the query", Line::Answers, false, true, 0},
        {"console silent", Line::Silent, false, false, 0},
        {"port cannot be opened", Line::WontOpen, false, false, 0},
        {"pending frame wins over a silent console", Line::Silent, true, true, 1},
    };
    for (const auto& c : cases) {
        NullTransport none;
        FakeTransport fake;
        if (c.line == Line::Answers)
            fake.script("\x06");
        if (c.line == Line::WontOpen)
            fake.refuseOpen();
        // The cast gives both branches the common base type. A fake without a script stays silent.
        ScopedLineTransport use(c.line == Line::None ? static_cast<LineTransport&>(none) : fake);
        swgene::gPendingFrame = c.pending ? QStringLiteral("\x02" "0 31 00:59.871G") : QString();
        // Both globals start with values the case does not expect, so a check that left them alone
        // would fail.
        swgene::gPendingFlg = !c.up; // the check must set it either way
        swgene::gPendingSel = 7;
        live::SUB_TimingLinkCheck();
        EXPECT_EQ(swgene::gPendingFlg, c.up) << c.name;
        EXPECT_EQ(swgene::gPendingSel, c.sel) << c.name;
        if (c.line == Line::Answers || c.line == Line::Silent) {
            // A pending frame settles the matter, so the query byte is not sent at all.
            EXPECT_EQ(fake.sent(), c.pending ? QByteArray() : QByteArray("\xC1")) << c.name;
        }
    }
}

// A second start on a sound line must not reopen it, so the count stays at 1; after a break it
// rises to 2.
TEST_F(TimingLink, StartOpensAClosedLineReopensAFailedOneAndKeepsASoundOne)
{
    FakeTransport fake;
    ScopedLineTransport use(fake);
    fake.script("bytes waiting");
    EXPECT_TRUE(live::SUB_TimingLinkStart());
    EXPECT_TRUE(live::SUB_TimingLinkStart());
    EXPECT_EQ(fake.openCount(), 1) << "a sound line keeps the bytes waiting on it";
    fake.breakLine();
    EXPECT_TRUE(live::SUB_TimingLinkStart());
    EXPECT_EQ(fake.openCount(), 2);
    EXPECT_FALSE(fake.broken());
    fake.breakLine();
    // When the reopening fails as well, the broken line must end up closed.
    fake.refuseOpen();
    EXPECT_FALSE(live::SUB_TimingLinkStart());
    EXPECT_FALSE(fake.isOpen());
}

} // namespace
