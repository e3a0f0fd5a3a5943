/*
 * Compares the log's heading and rejection lines, turned into file bytes, with a golden file byte
 * for byte.
 */
#include "exchange/kdw_log.h"

#include "test_text.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace exchange;

TEST(KdwLog, LogFileHoldsTheHeadingAndOneLinePerRejection)
{
    QFile golden(QStringLiteral(ZU_TEST_DATA_DIR "/exchange/kdw_Log.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // Covers a negative old number and a five-digit new one.
    const QString text = logHeading() + rejectionLine(101, 6, u("学校コード設定エラー [7]"))
        + rejectionLine(-3, 30000, u("登録Ｎｏが最大値を超えました。（登録Ｎｏ＝ 30000）"));
    EXPECT_EQ(logFileBytes(text), golden.readAll());
    EXPECT_TRUE(logHeading().startsWith(logTitle()));
}
