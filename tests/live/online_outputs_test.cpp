// The online heat screen's calls reach the live outputs once they are joined.
#include "live/online_outputs.h"

#include "common/swgene.h"
#include "online/live_calls.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(OnlineOutputs, TheScreensTerminalCommandsReachTheTerminalFolders)
{
    QTemporaryDir tv;
    swgene::gKyogiInfo.fill(QString());
    swgene::gKyogiInfo[1] = QStringLiteral("5");
    swgene::gKyogiInfo[6] = QStringLiteral("2");
    swgene::gTvpc1Use = true;
    swgene::gTvpc1Path = tv.path();
    // The same command is given before and after joining, so the file can only come from the join.
    online::orcaCommand(QStringLiteral("S")); // not joined yet: nothing happens
    EXPECT_FALSE(QFile::exists(tv.filePath(QStringLiteral("Orcacmd.Txt"))));
    live::joinOnlineScreen();
    online::orcaCommand(QStringLiteral("S"));
    QFile written(tv.filePath(QStringLiteral("Orcacmd.Txt")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The command letter, event 5 in three digits, heat 2 in two digits and a closing X: S, 005,
    // 02, X.
    EXPECT_EQ(written.readAll(), "S00502X");
    // The joined calls are global; emptying them keeps later tests in this process from starting
    // out joined.
    online::liveCalls() = {};
    swgene::gTvpc1Use = false;
    swgene::gKyogiInfo.fill(QString());
}
