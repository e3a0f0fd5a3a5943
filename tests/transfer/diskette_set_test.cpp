/*
 * Runs the label and folder helpers of a diskette set on real files in a temporary directory. The
 * first test writes a label into the folder that setFolder gives, reads it back, matches it
 * against kinds and volume numbers, and then cuts the file short. The second tells the form of a
 * set by whether one file is there.
 */
#include "transfer/diskette_set.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using transfer::VolumeKind;

TEST(DisketteSetTest, LabelsAreFoundOnlyOnTheDisketteAskedFor)
{
    QTemporaryDir dir;
    const QString swim = transfer::setFolder(dir.path(), VolumeKind::Taikai);
    ASSERT_TRUE(QDir().mkpath(swim));
    EXPECT_FALSE(transfer::readLabel(swim)) << "no label yet";
    ASSERT_TRUE(transfer::writeLabel(swim, transfer::volumeLabel(VolumeKind::Taikai, 3, false)));
    const auto label = transfer::readLabel(swim);
    ASSERT_TRUE(label);
    struct Case {
        VolumeKind kind;
        int volume;
        bool matches;
    };
    // Kind and number must both agree: the label says Taikai 3, so Kyougi 3 fails just as Taikai 2
    // does.
    for (const Case& c : {Case{VolumeKind::Taikai, 3, true}, Case{VolumeKind::Taikai, 2, false},
                          Case{VolumeKind::Kyougi, 3, false}, Case{VolumeKind::Taikai, 1, false}})
        EXPECT_EQ(transfer::labelMatches(*label, c.kind, c.volume), c.matches) << c.volume;

    transfer::Taikai1Label meet;
    EXPECT_TRUE(transfer::labelMatches(transfer::taikai1Label(meet, true), VolumeKind::Taikai, 1));
    EXPECT_TRUE(transfer::labelMatches(transfer::volumeLabel(VolumeKind::Kyougi, 13, true), VolumeKind::Kyougi, 13));

    QFile shortLabel(QDir(swim).filePath(QStringLiteral("SHIKIF.DAT")));
    ASSERT_TRUE(shortLabel.resize(100));
    EXPECT_FALSE(transfer::readLabel(swim)) << "a truncated label is no label";
}

TEST(DisketteSetTest, TheSupplementFileMarksTheOlderForm)
{
    QTemporaryDir dir;
    const QString swim = transfer::setFolder(dir.path(), VolumeKind::Taikai);
    ASSERT_TRUE(QDir().mkpath(swim));
    EXPECT_TRUE(transfer::isVer20Set(swim));
    ASSERT_TRUE(transfer::writeRecordFile(QDir(swim).filePath(QStringLiteral("MCOMPT.DAT")), {}));
    EXPECT_FALSE(transfer::isVer20Set(swim));
    // Kyougi files lie at the root of the diskette, so this kind adds no subfolder.
    EXPECT_EQ(transfer::setFolder(dir.path(), VolumeKind::Kyougi), dir.path());
}

} // namespace
