// The transfer copy and restore screens driven as an operator would: F5 on each.
#include "transfer_set_fixture.h"

#include "transfer/form25.h"
#include "transfer/form34.h"

#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/ui/message_box.h"

#include "gui_app.h"
#include "meet_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using transfer::VolumeKind;

void press(QWidget* target, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

class TransferScreensTest : public ::testing::Test {
protected:
    void SetUp() override { guiApp(); }

    // The screen opened on the meet, its diskettes the set's folders.
    template <typename Screen>
    Screen* open(const QString& meetPath)
    {
        opened = std::make_unique<testsupport::OpenedMeet>(meetPath);
        swgene::gSwimMdbPath = meetPath;
        auto* screen = new Screen;
        screen->disketteFolder = [this](VolumeKind kind, int volume) { return set.diskette(kind, volume); };
        return screen;
    }

    QString lastText() const { return boxes.shown().empty() ? QString() : boxes.shown().back().text; }

    transfertest::DisketteFolders set;
    ui::ScriptedMessageBoxes boxes;
    std::unique_ptr<testsupport::OpenedMeet> opened;
};

TEST_F(TransferScreensTest, F5OnTheCopyWritesTheSetAndF5OnTheRestoreReplacesTheMeet)
{
    testsupport::MeetDatabase source(transfertest::travellingMeetSql());
    QTemporaryDir drive;
    auto* copy = open<transfer::Form25>(source.path());
    EXPECT_EQ(copy->Label1->text().trimmed(), QStringLiteral("夏季水泳競技大会"));
    copy->lists->setFolder(drive.path());
    copy->mediumOf = [](const QString& f) {
        transfer::MediumAnswers answers = transfer::folderAsDiskette(f);
        answers.driveTypeText = [] { return QStringLiteral("DRIVE_REMOVABLE"); };
        answers.totalBytes = [] { return transfer::kDiskette144Bytes; };
        answers.freeBytes = [f] { return transfer::kDiskette144Bytes - transfer::clusterBytesUsed(f); };
        return answers;
    };
    copy->Check1->click();
    EXPECT_EQ(copy->nVer20Flg, -1);
    copy->Check1->click();
    press(copy, Qt::Key_F5);
    EXPECT_EQ(lastText(), QStringLiteral("処理を完了しました。"));
    EXPECT_TRUE(QFile::exists(QDir(set.root()).filePath(QStringLiteral("T1/SWIM/MCOMPT.DAT"))));
    EXPECT_TRUE(copy->Label3->text().isEmpty());
    copy->unload();
    opened.reset();

    testsupport::MeetDatabase target(QStringLiteral("UPDATE 大会設定 SET 大会名1 = '前の大会';"));
    auto* restore = open<transfer::Form34>(target.path());
    EXPECT_EQ(restore->Label1->text().trimmed(), QStringLiteral("前の大会"));
    EXPECT_EQ(restore->Label2->text(), QStringLiteral("入力元を指定してください"));
    boxes.clear();
    emit restore->lists->Drive1->activated(0); // a drive just chosen: 大会１ is read without its prompt
    press(restore, Qt::Key_F5);
    EXPECT_EQ(lastText(), QStringLiteral("処理を完了しました。"));
    EXPECT_EQ(boxes.shown().front().text, QStringLiteral("大会２フロッピーをドライブに挿入してください。"));
    EXPECT_EQ(target.value(QStringLiteral("SELECT rtrim(大会名1) FROM 大会設定")).toString(), QStringLiteral("夏季水泳競技大会"));
    EXPECT_EQ(target.value(QStringLiteral("SELECT count(*) FROM 選手マスター")).toInt(), 4);
    EXPECT_TRUE(restore->Label4->text().isEmpty());
    restore->unload();
}

} // namespace
