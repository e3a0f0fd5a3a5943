// The online heat screen's display buttons sending their scoreboard pages through the line.
#include "board/board_line.h"
#include "board/online_pages.h"
#include "common/profile.h"
#include "form27_screen.h"
#include "platform/line/fake_transport.h"
#include "platform/line/line_transport.h"

#include <QFile>

using namespace onlinetest;

namespace {

const QByteArray kAck("x\x06\x03", 3);

class OnlinePages : public OnlineScreen {
protected:
    OnlinePages()
    {
        board::joinOnlineScreen();
        swgene::gDenkoUse = true;
        swgene::gDenPtn[1] = QStringLiteral("21F21F");
        swgene::gDenFlg[0].fill(1);
        place(21, "0101", 1);
        place(41, "0301", 1);
        place(61, "0501", 1);
        QFile ini(programFolder() + QStringLiteral("/SWIM.INI"));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Denko]\r\nDenkoMode=5\r\n");
    }
    ~OnlinePages() override
    {
        swgene::gDenPtn.fill(QString());
        swgene::gDenFlg[0].fill(1);
        swgene::gDenPos[0].fill(QString());
        swgene::gDenWidth[0].fill(0);
    }
    static void place(int field, const char* position, short width)
    {
        swgene::gDenFlg[0][field] = 0;
        swgene::gDenPos[0][field] = QString::fromLatin1(position);
        swgene::gDenWidth[0][field] = width;
    }
    FakeTransport line;
    ScopedLineTransport useLine{line};
};

TEST_F(OnlinePages, F1IntroducesEveryLaneAndF2ShowsTheRankedResults)
{
    open();
    for (int i = 0; i < 4; ++i)
        line.script(kAck);
    press(Qt::Key_F1);
    // The introduction: lane numbers in the place column, no lane column, the page marker.
    EXPECT_EQ(line.sends().value(0), QByteArray("\x14"));
    EXPECT_EQ(line.sends().value(1), QByteArray("\x11" "01011\x11" "0301 \x11" "0501P"));
    press(Qt::Key_F2);
    // No lane has finished: nothing is ranked.
    EXPECT_EQ(line.sends().value(3), QByteArray("\x11" "0101 \x11" "0301 \x11" "0501P"));
    EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(OnlinePages, WithoutALineTheButtonsShowTheFailureOnce)
{
    ScopedLineTransport none{*new NullTransport}; // leaked on purpose: outlives the scope
    open();
    boxes_.clear();
    press(Qt::Key_F1);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, board::boardFailureMessage(board::BoardReply::Malformed));
}

} // namespace
