/*
 * Stages texts under string keys in a scratch database and reads them back, once through the
 * incoming pair stageIn and readStagedIn and once through the outgoing pair. Incoming texts come
 * back filled with blanks to at least 256 bytes, outgoing ones exactly as stored.
 * recreateStagingTables has to run before the first access, and running it again empties both
 * sides.
 */
#include "transfer/staging.h"

#include "platform/dao/database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using transfer::StageKind;

class StagingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        temp_ = dao::Database::create(dir_.filePath(QStringLiteral("TEMP.MDB")));
        transfer::recreateStagingTables(*temp_);
    }
    // Declared before temp_, so the database is released before its directory is deleted.
    QTemporaryDir dir_;
    std::shared_ptr<dao::Database> temp_;
};

// The kind takes two places and the number five, both right-aligned: kind 2 with number 1 gives "
// 2    1", and 10025 fills its five places.
TEST_F(StagingTest, KeysNameKindAndNumber)
{
    EXPECT_EQ(transfer::stageKey(StageKind::Class, 1), QStringLiteral(" 2    1"));
    EXPECT_EQ(transfer::stageKey(StageKind::Label, 1), QStringLiteral("10    1"));
    EXPECT_EQ(transfer::stageKey(StageKind::RecordTable, 10025), QStringLiteral(" 610025"));
}

TEST_F(StagingTest, StagedTextsComeBackWholeWhateverTheirLength)
{
    // 254 + 2 + 1 = 257 bytes: a text split after byte 255 would tear the two-byte character
    // apart.
    const QByteArray kanjiAcross255 = QByteArray(254, 'a') + QByteArray("\x90\x85", 2) + "b"; // 水 at 255-256
    struct Case {
        const char* name;
        QByteArray text;
        QByteArray expected;
    };
    const Case cases[] = {
        {"short", "abc", "abc" + QByteArray(253, ' ')},
        {"255 bytes", QByteArray(255, 'x'), QByteArray(255, 'x') + ' '},
        {"a whole record keeps byte 256", QByteArray(255, 'x') + 'Z', QByteArray(255, 'x') + 'Z'},
        {"a result of 263 bytes", QByteArray(256, 'r') + "1234567", QByteArray(256, 'r') + "1234567"},
        {"a character across byte 255", kanjiAcross255, kanjiAcross255},
    };
    int number = 0;
    for (const Case& c : cases) {
        // Each case gets a key of its own, so no case can read what another left behind.
        const QString key = transfer::stageKey(StageKind::Result, ++number);
        transfer::stageIn(*temp_, key, c.text);
        EXPECT_EQ(transfer::readStagedIn(*temp_, key), c.expected) << c.name;
    }
    EXPECT_EQ(transfer::readStagedIn(*temp_, transfer::stageKey(StageKind::Meet, 9)), QByteArray(256, ' '))
        << "a record never staged reads as blanks";
}

TEST_F(StagingTest, StagingAgainReplacesAndRecreatingEmpties)
{
    const QString key = transfer::stageKey(StageKind::Meet, 1);
    // Longer than its replacement, so any tail left from the 300 bytes would show behind "new".
    transfer::stageIn(*temp_, key, QByteArray(300, 'o'));
    transfer::stageIn(*temp_, key, "new");
    EXPECT_EQ(transfer::readStagedIn(*temp_, key), "new" + QByteArray(253, ' '));

    transfer::stageOut(*temp_, QStringLiteral("TM   1 "), "team one");
    transfer::stageOut(*temp_, QStringLiteral("TM   1 "), "team 1");
    EXPECT_EQ(transfer::readStagedOut(*temp_, QStringLiteral("TM   1 ")), "team 1");

    transfer::recreateStagingTables(*temp_);
    EXPECT_EQ(transfer::readStagedIn(*temp_, key), QByteArray(256, ' '));
    // An outgoing key without a record reads as empty, not as 256 blanks.
    EXPECT_TRUE(transfer::readStagedOut(*temp_, QStringLiteral("TM   1 ")).isEmpty());
}

} // namespace
