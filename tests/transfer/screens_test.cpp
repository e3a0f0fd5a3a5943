// The transfer copy and restore screens driven as an operator would: F5 on each, the
// diskette prompts answered, a folder chosen at a prompt wherever a new medium goes in.
#include "transfer_set_fixture.h"

#include "transfer/form25.h"
#include "transfer/form34.h"

#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/ui/message_box.h"

#include "gui_app.h"
#include "meet_fixture.h"
#include "read_only_medium.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>

#include <deque>

#include <gtest/gtest.h>

namespace {

using transfer::VolumeKind;
using ui::MsgAnswer;

// Compared as whole text, so the \r line breaks count. The box comes once per opened copy screen:
// in the write-protection test the second F5 on the same screen goes by without it.
const QString kFormat144 = QStringLiteral("出力先のＦＤは１．２メガ・フォーマットではありません。\r"
                                          "このＦＤを読み込むコンピュータが１．２メガ以外のＦＤ\r"
                                          "を、読み込める事を確認して出力してください。\r処理を続けますか？");
const QString kWriteProtected = QStringLiteral("ディスクを書き込み可にして挿入してください。");
const QString kAborted = QStringLiteral("処理を中止しました。");
// Answers an OK that would keep a folder this same run has already filled. After it the diskette
// prompt comes back, so a test needs one answer for this box and another for the repeated prompt.
const QString kWrittenInThisRun = QStringLiteral(
    "このフロッピーは今回作成したものです。次のフロッピーを挿入するか、別のフォルダを選択してください。");

// sendEvent delivers the key synchronously, so the whole run, with its boxes and folder choices,
// is over when press returns. Answers and folders must therefore be queued before the call.
void press(QWidget* target, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A file that cannot be opened gives the marker text instead of an empty array, so a missing file
// and an empty one compare differently.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A diskette of an earlier day: its files were written long before this run.
void writeEarlier(const QString& path, const QByteArray& bytes)
{
    // The SWIM folder of an earlier diskette does not exist yet when the first file goes in.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // The buffered bytes must reach the file before its time is set back; written at close, they
    // would move the modification time to now again.
    file.flush();
    ASSERT_TRUE(
        file.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
}

class TransferScreensTest : public ::testing::Test {
protected:
    void SetUp() override { guiApp(); }

    // The screen opened on the meet; its folder chooser answers with the folders queued.
    template <typename Screen>
    Screen* open(const QString& meetPath)
    {
        // The new OpenedMeet is constructed before the assignment destroys the old one. Tests that
        // open a second screen therefore reset opened first, so that two meets are never open
        // together.
        opened = std::make_unique<testsupport::OpenedMeet>(meetPath);
        // The global path is set before the screen is constructed, so it already names this meet
        // when the constructor runs.
        swgene::gSwimMdbPath = meetPath;
        auto* screen = new Screen;
        // Folders are handed out front to back, one for each call, so chosen must list them in the
        // order of the prompts. With the queue used up, the answer is a null string.
        screen->chooseFolder = [this](const QString&) {
            if (chosen.empty())
                return QString();
            // Copied out first, because pop_front destroys the element that front refers to.
            const QString next = chosen.front();
            chosen.pop_front();
            return next;
        };
        return screen;
    }

    transfer::Form25* openCopy(const QString& meetPath)
    {
        auto* copy = open<transfer::Form25>(meetPath);
        copy->lists->setFolder(drive.path());
        // A temporary folder sits on a hard disk, so the medium is made to answer as a removable
        // 1.44 MB diskette.
        copy->mediumOf = transfertest::removableDiskette;
        return copy;
    }

    // Holds everything since the last boxes.clear(), including the closing message, in the order
    // shown.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const auto& request : boxes.shown())
            texts << request.text;
        return texts;
    }

    QTemporaryDir drive; // the folder chosen on the screen before F5
    // One folder per volume, T1, T2 and K1 in these tests, standing for the separate diskettes an
    // operator would insert.
    transfertest::DisketteFolders set;
    std::deque<QString> chosen;
    // Declared before opened and so destroyed after it: the scripted boxes are still there while
    // the meet closes.
    ui::ScriptedMessageBoxes boxes;
    std::unique_ptr<testsupport::OpenedMeet> opened;
};

// The copy is compared byte for byte with a set written directly by writeSet, then read back into
// a second meet. A mistake made alike in writing and reading would pass the round trip but not the
// comparison with the restored values.
TEST_F(TransferScreensTest, ACopyOntoFoldersChosenAtItsPromptsIsRestoredFromFoldersChosenAtItsPrompts)
{
    testsupport::MeetDatabase source(transfertest::travellingMeetSql());
    transfertest::DisketteFolders reference;
    ASSERT_EQ(transfertest::writeSet(source.path(), reference), 0);
    // Whatever writing the reference set may have shown is dropped, so the expected list starts
    // with the first box of this copy.
    boxes.clear();

    auto* copy = openCopy(source.path());
    EXPECT_EQ(copy->Label1->text().trimmed(), QStringLiteral("夏季水泳競技大会"));
    // The first click proves that the box drives the flag, whose set value is -1; the second takes
    // the choice back before the copy runs.
    copy->Check1->click();
    EXPECT_EQ(copy->nVer20Flg, -1);
    copy->Check1->click();
    // The copy asks for volume 2 first, then 競技１, and for volume 1 last, so the folders are queued
    // in that order and not by number.
    chosen = {set.diskette(VolumeKind::Taikai, 2), set.diskette(VolumeKind::Kyougi, 1),
              set.diskette(VolumeKind::Taikai, 1)};
    // Yes passes the format question and each Extra presses the folder button, which takes the
    // next entry of chosen. The completion box has no queued answer.
    for (const MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::Extra, MsgAnswer::Extra, MsgAnswer::Extra})
        boxes.push(answer);
    QStringList statusAtPrompts; // both status lines as each prompt shows
    boxes.onShown([&](const ui::MsgRequest& request) {
        if (request.text.endsWith(QStringLiteral("フロッピーを作成します。")))
            statusAtPrompts << copy->Label3->text() + QLatin1Char('|') + copy->Label4->text();
    });
    press(copy, Qt::Key_F5);
    // The hook refers to copy and to a local list, so it is removed before copy is unloaded and
    // the restore shows boxes of its own.
    boxes.onShown({});
    // Three prompts, each with both labels empty, leave only the separator: a progress text left
    // standing from the previous diskette would show up beside the bar.
    EXPECT_EQ(statusAtPrompts, QStringList(3, QStringLiteral("|")));
    EXPECT_EQ(shownTexts(), (QStringList{kFormat144, QStringLiteral("［大会２］フロッピーを作成します。"),
                                         QStringLiteral("［競技１］フロッピーを作成します。"),
                                         QStringLiteral("［大会１］フロッピーを作成します。"),
                                         QStringLiteral("処理を完了しました。")}));
    EXPECT_EQ(boxes.shown()[1].extraButton, QStringLiteral("フォルダ選択..."));
    // Keys are paths relative to each set's root, such as T1/..., so the two sets compare equal
    // although their temporary folders differ.
    EXPECT_EQ(set.files(), reference.files());
    // Every prompt was answered with another folder, so nothing may land in the one set before F5.
    EXPECT_TRUE(QDir(drive.path()).isEmpty());
    EXPECT_EQ(copy->lists->folder(),
              set.diskette(VolumeKind::Taikai, 1)); // the screen keeps the last folder chosen
    EXPECT_TRUE(copy->Label3->text().isEmpty());
    copy->unload();
    // The source must be released before open() is called for the target, since that call builds
    // the new meet first.
    opened.reset();

    // The target starts with a different meet name, so the later check of the name can only pass
    // if the restore replaced it.
    testsupport::MeetDatabase target(QStringLiteral("UPDATE 大会設定 SET 大会名1 = '前の大会';"));
    auto* restore = open<transfer::Form34>(target.path());
    EXPECT_EQ(restore->Label1->text().trimmed(), QStringLiteral("前の大会"));
    EXPECT_EQ(restore->Label2->text(), QStringLiteral("入力元を指定してください"));
    restore->lists->setFolder(drive.path());
    boxes.clear();
    // The restore reads volume 1 first, unlike the copy, which writes it last.
    chosen = {set.diskette(VolumeKind::Taikai, 1), set.diskette(VolumeKind::Taikai, 2),
              set.diskette(VolumeKind::Kyougi, 1)};
    // OK on the empty folder first: without a label the prompt shows again.
    for (const MsgAnswer answer : {MsgAnswer::Ok, MsgAnswer::Extra, MsgAnswer::Extra, MsgAnswer::Extra})
        boxes.push(answer);
    press(restore, Qt::Key_F5);
    const QString insertTaikai1 = QStringLiteral("大会１フロッピーをドライブに挿入してください。");
    EXPECT_EQ(shownTexts(), (QStringList{insertTaikai1, insertTaikai1,
                                         QStringLiteral("大会２フロッピーをドライブに挿入してください。"),
                                         QStringLiteral("競技１フロッピーをドライブに挿入してください。"),
                                         QStringLiteral("処理を完了しました。")}));
    EXPECT_EQ(target.value(QStringLiteral("SELECT rtrim(大会名1) FROM 大会設定")).toString(), QStringLiteral("夏季水泳競技大会"));
    EXPECT_EQ(target.value(QStringLiteral("SELECT count(*) FROM 選手マスター")).toInt(), 4);
    // The source meet has four result rows with swimmers 1, 2, 4 and 1; the last is the relay row,
    // which counts too because its swimmer number is 1.
    EXPECT_EQ(target.value(QStringLiteral("SELECT count(*) FROM 記録マスター WHERE 選手番号 > 0")).toInt(),
              4);
    EXPECT_EQ(restore->lists->folder(), set.diskette(VolumeKind::Kyougi, 1));
    EXPECT_TRUE(restore->Label4->text().isEmpty());
    restore->unload();
}

// With the drive chosen beforehand, 大会１ is read straight from the folder on the screen, so just
// two folders and two answers are queued. The test above starts without that choice and is asked
// for 大会１ as well.
TEST_F(TransferScreensTest, ADriveJustChosenReadsTaikai1WithoutItsPrompt)
{
    testsupport::MeetDatabase source(transfertest::travellingMeetSql());
    ASSERT_EQ(transfertest::writeSet(source.path(), set), 0);
    testsupport::MeetDatabase target;
    auto* restore = open<transfer::Form34>(target.path());
    // QComboBox emits activated for a choice by the user and not for a change made in code, so the
    // signal is sent by hand to count as the operator's choice.
    emit restore->lists->Drive1->activated(0);
    restore->lists->setFolder(set.diskette(VolumeKind::Taikai, 1));
    boxes.clear();
    chosen = {set.diskette(VolumeKind::Taikai, 2), set.diskette(VolumeKind::Kyougi, 1)};
    boxes.push(MsgAnswer::Extra);
    boxes.push(MsgAnswer::Extra);
    press(restore, Qt::Key_F5);
    EXPECT_EQ(shownTexts(), (QStringList{QStringLiteral("大会２フロッピーをドライブに挿入してください。"),
                                         QStringLiteral("競技１フロッピーをドライブに挿入してください。"),
                                         QStringLiteral("処理を完了しました。")}));
    EXPECT_EQ(target.value(QStringLiteral("SELECT count(*) FROM 選手マスター")).toInt(), 4);
    restore->unload();
}

// OK keeps the current folder at each prompt. The second OK would put 競技１ over the 大会２ just
// written; the run must refuse that, ask again and leave the first volume whole when it is
// cancelled.
TEST_F(TransferScreensTest, KeepingOneFolderNeverEmptiesTheDisketteTheRunHasJustWritten)
{
    testsupport::MeetDatabase source(transfertest::travellingMeetSql());
    auto* copy = openCopy(source.path());
    const QString swimmers = QDir(drive.path()).filePath(QStringLiteral("SWIM/MCOMPD.DAT"));
    boxes.push(MsgAnswer::Yes);
    boxes.push(MsgAnswer::Ok); // 大会２ into the folder chosen on the screen
    boxes.push(MsgAnswer::Ok); // 競技１ into the same folder
    // Dismisses the box about the diskette written in this run; the Cancel after it answers the
    // repeated 競技１ prompt.
    boxes.push(MsgAnswer::Ok);
    boxes.push(MsgAnswer::Cancel);
    press(copy, Qt::Key_F5);
    const QString promptKyougi1 = QStringLiteral("［競技１］フロッピーを作成します。");
    EXPECT_EQ(shownTexts(),
              (QStringList{kFormat144, QStringLiteral("［大会２］フロッピーを作成します。"), promptKyougi1,
                           kWrittenInThisRun, promptKyougi1, QStringLiteral("処理を中止しました。")}));
    // The swimmer file has its full 4000 records of 256 bytes, 1,024,000 bytes, although the meet
    // has four swimmers. A shorter file would mean that the refused volume had touched it.
    EXPECT_EQ(bytesOf(swimmers).size(), 4000 * 256);
    EXPECT_TRUE(QFile::exists(QDir(drive.path()).filePath(QStringLiteral("SWIM/SHIKIF.DAT"))));
    copy->unload();
}

TEST_F(TransferScreensTest, AnEarlierMeetDisketteIsEmptiedForTheCopyAndAForeignOneRefusedUntouched)
{
    testsupport::MeetDatabase source(transfertest::travellingMeetSql());
    // The label alone decides the outcome: the rest of the diskette and the answers are the same
    // in all three cases.
    struct Case {
        const char* name;
        QByteArray label;
        bool emptied;
    };
    // 大会３ is accepted although 大会２ is being written, so any volume number of the meet's own label
    // will do here. The partner label is padded to a whole 256-byte record and so differs in
    // content, not in length.
    const std::vector<Case> cases = {
        {"大会２", transfer::volumeLabel(VolumeKind::Taikai, 2, false).data(), true},
        {"大会３", transfer::volumeLabel(VolumeKind::Taikai, 3, false).data(), true},
        {"partner label", QByteArray("KDW EXPORT").leftJustified(256, ' '), false},
    };
    for (const auto& c : cases) {
        QTemporaryDir earlier;
        const QDir swim(QDir(earlier.path()).filePath(QStringLiteral("SWIM")));
        writeEarlier(swim.filePath(QStringLiteral("SHIKIF.DAT")), c.label);
        writeEarlier(swim.filePath(QStringLiteral("OLD.DAT")), "old");
        auto* copy = openCopy(source.path());
        boxes.clear();
        chosen = {earlier.path()};
        boxes.push(MsgAnswer::Yes);
        boxes.push(MsgAnswer::Extra);  // 大会２ onto the earlier diskette
        boxes.push(MsgAnswer::Cancel); // the next prompt
        press(copy, Qt::Key_F5);
        const QStringList shown = shownTexts();
        const QString wrong = QStringLiteral("フロッピーが違います。初期化直後のＦＤＤを挿入してください。");
        EXPECT_EQ(shown.contains(wrong), !c.emptied) << c.name;
        // value() gives an empty string for an index out of range, so an empty list fails the
        // comparison instead of reading outside it.
        EXPECT_EQ(shown.value(shown.size() - 1), QStringLiteral("処理を中止しました。")) << c.name;
        EXPECT_EQ(QFile::exists(swim.filePath(QStringLiteral("OLD.DAT"))), !c.emptied) << c.name;
        // An accepted diskette holds 4000 records of 256 bytes; on a refused one the file was
        // never created, and 9 is the length of the "<missing>" marker.
        EXPECT_EQ(bytesOf(swim.filePath(QStringLiteral("MCOMPD.DAT"))).size(), c.emptied ? 4000 * 256 : 9)
            << c.name;
        copy->unload();
        // The next case opens the same source again, which must be closed by then.
        opened.reset();
    }
}

TEST_F(TransferScreensTest, AWriteProtectedTransferDisketteWithFilesAsksForTheProtectionToComeOffAndRepeatsTheDeletion)
{
    testsupport::ReadOnlyMedium diskette;
    if (!diskette.available())
        GTEST_SKIP() << "no medium can be write-protected against root here";
    const QDir medium(diskette.path());
    writeEarlier(medium.filePath(QStringLiteral("SHIKIF.DAT")), transfer::volumeLabel(VolumeKind::Kyougi, 1, false).data());
    writeEarlier(medium.filePath(QStringLiteral("MR001D.DAT")), QByteArray(600, 'x'));
    // Set only after both files are in place, because they could not be written to a protected
    // medium.
    ASSERT_TRUE(diskette.setWriteProtected(true));
    testsupport::MeetDatabase source(transfertest::travellingMeetSql());
    auto* copy = openCopy(source.path());
    // Replaces the folder that openCopy set, so the first deletion already meets the protected
    // medium.
    copy->lists->setFolder(diskette.path());

    // Given up at the box: the run stops and the diskette keeps its files.
    boxes.push(MsgAnswer::Yes);
    boxes.push(MsgAnswer::Cancel);
    press(copy, Qt::Key_F5);
    EXPECT_EQ(shownTexts(), (QStringList{kFormat144, kWriteProtected, kAborted}));
    // Stops the test here if a box is missing, since the lines below index the list.
    ASSERT_EQ(boxes.shown().size(), 3u);
    EXPECT_EQ(boxes.shown()[1].buttons, ui::MsgButtons::OkCancel);
    EXPECT_EQ(boxes.shown()[1].extraButton, QStringLiteral("フォルダ選択..."));
    EXPECT_EQ(boxes.shown()[1].icon, ui::MsgIcon::Exclamation);
    EXPECT_EQ(medium.entryList(QDir::Files).size(), 2);

    // The protection taken off while the box is up: OK deletes, and the run goes on.
    boxes.clear();
    boxes.onShown([&](const ui::MsgRequest& box) {
        if (box.text == kWriteProtected)
            diskette.setWriteProtected(false);
    });
    // No Yes comes first this time: the format question was answered in the first run of this
    // screen.
    boxes.push(MsgAnswer::Ok);     // the protection box
    boxes.push(MsgAnswer::Cancel); // ［大会２］
    press(copy, Qt::Key_F5);
    EXPECT_EQ(shownTexts(), (QStringList{kWriteProtected, QStringLiteral("［大会２］フロッピーを作成します。"), kAborted}));
    // OK repeated the deletion and Cancel came before 大会２ was written, so the medium has neither
    // old nor new files.
    EXPECT_TRUE(medium.entryList(QDir::Files).isEmpty());
    copy->unload();
}

TEST_F(TransferScreensTest, ADriveWhoseVolumeIsGoneAsksForTheDiskAndCancelKeepsTheFolderShown)
{
    testsupport::MeetDatabase source(transfertest::travellingMeetSql());
    auto* copy = openCopy(source.path());
    QString gone;
    {
        // The directory is removed at the end of this inner scope, which leaves a path that did
        // exist but no longer does.
        const QTemporaryDir unmounted;
        gone = unmounted.path();
    }
    copy->lists->Drive1->addItem(gone); // listed when the screen opened, gone since
    boxes.push(MsgAnswer::Ok);
    boxes.push(MsgAnswer::Cancel);
    // End selects the last entry of the combo box, the one just added, and does so as a user's
    // choice. OK at the first box tries again and meets the same missing folder; Cancel at the
    // second gives up.
    press(copy->lists->Drive1, Qt::Key_End);
    const QString setDisk = QStringLiteral("ディスクをセットしてください。");
    EXPECT_EQ(shownTexts(), (QStringList{setDisk, setDisk}));
    EXPECT_EQ(boxes.shown()[0].buttons, ui::MsgButtons::OkCancel);
    EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::None);
    // The folder shown stays the one before the choice, and the check below makes sure that the
    // drive box has gone back with it.
    EXPECT_EQ(copy->lists->folder(), QDir(drive.path()).absolutePath());
    EXPECT_NE(copy->lists->Drive1->currentText(), gone);
    copy->unload();
}

} // namespace
