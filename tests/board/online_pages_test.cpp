// The online heat screen's display buttons sending their scoreboard pages through the line.
#include "board/board_line.h"
#include "board/online_pages.h"
#include "common/profile.h"
#include "form27_screen.h"
#include "platform/line/fake_transport.h"
#include "platform/line/line_transport.h"
#include "platform/sjis/cp932.h"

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
        swgene::gKokutaiFlg = 0;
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

TEST_F(OnlinePages, TheElevenBoardNamesTheKokutaiAffiliationsReading)
{
    meet_->exec(QStringLiteral("UPDATE 選手マスター SET 所属名称2 = '大阪SC', 所属名称2カナ = 'ｵｵｻｶ' WHERE 選手番号 = 101"));
    swgene::gDenPtn[1] = QStringLiteral("11F11F");
    place(31, "0102", 21); // lane 1's name: the reading, a blank and an affiliation's reading
    const struct {
        short kokutaiFlg;
        const char* reading; // 8 bytes after the swimmer's own reading
    } cases[] = {{0, "ﾄｳｷｮｳ   "}, {2, "ｵｵｻｶ    "}, {3, "        "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kokutaiFlg);
        swgene::gKokutaiFlg = c.kokutaiFlg;
        line.script(kAck);
        line.script(kAck);
        const qsizetype sent = line.sends().size();
        open();
        press(Qt::Key_F1);
        ASSERT_EQ(line.sends().size(), sent + 2);
        EXPECT_TRUE(line.sends().last().contains(
            sjis::toCp932(QStringLiteral("\x11" "0102ﾔﾏﾀﾞﾀﾛｳ      ") + QString::fromUtf8(c.reading))))
            << line.sends().last().toStdString();
    }
}

TEST_F(OnlinePages, WithoutALineTheButtonsShowTheFailureOnce)
{
    // Lives on after the test: what the fixture closes after the scope may still reach it.
    static NullTransport noLine;
    ScopedLineTransport none{noLine};
    open();
    boxes_.clear();
    press(Qt::Key_F1);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, board::boardFailureMessage(board::BoardReply::Malformed));
}

} // namespace
