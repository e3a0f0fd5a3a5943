/*
 * Runs SUB_OutputDiskCheck on a temporary folder that plays the diskette, then compares the return
 * value, the message boxes shown and the files left behind. The fixture's check() builds a
 * DisketteCheck with a given drive type and size, and each test pushes its answers into boxes
 * beforehand, in the order the questions will come. The result is 0 when the medium is accepted
 * and -1 when it is refused or the user gives up. An accepted format question is remembered in the
 * DisketteCheck object, so it matters whether a test reuses one object or builds another.
 */
#include "transfer/diskette_check.h"
#include "transfer/diskette_labels.h"

#include "platform/ui/message_box.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <utility>

#include <gtest/gtest.h>

namespace {

using transfer::DisketteCheck;
using transfer::DisketteVariant;
using ui::MsgAnswer;

// Starts with its own carriage return, so it is joined directly to the fixed-disk and network
// texts; the message for a missing drive goes without it.
const QString kHint = QStringLiteral("\r出力先は必ず実行する端末自身のＦＤＤを選択してください。");
const QString kWrongDiskette = QStringLiteral("フロッピーが違います。初期化直後のＦＤＤを挿入してください。");
// Comes up in the Export variant when the folder holds files. An empty folder brings no such
// question, so tests on an empty folder push no answer for it.
const QString kDeleteQuestion = QStringLiteral("ファイル内のデータは全て消去されます。\r処理を続けますか？");
const QString kExport144Question = QStringLiteral("出力先のＦＤは１．４メガ・フォーマットです。\r処理を続けますか？");

// Builds a 256-byte label for diskette 1: the number in bytes 0 and 1, low byte first, then
// blanks, the kind from 248 and the digit in the last byte. The kind must have exactly seven
// characters, since 248 + 7 = 255; any other length would resize the array in replace().
QByteArray shikifLabel(const char* kind)
{
    QByteArray label(256, ' ');
    label[0] = 1;
    label[1] = 0;
    label.replace(248, 7, kind);
    label[255] = '1';
    return label;
}

// Creates the parent folders first, so a path such as SWIM/ENT/A.DAT works in an empty folder.
// ASSERT_TRUE leaves only this helper when the file cannot be opened; the calling test is marked
// as failed but runs on. The file is closed when f goes out of scope.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Each test gets a new folder and new boxes from the two members. Cases looped inside one test
// share them, so a loop has to clear the boxes and reset the files it changed.
class DisketteCheckTest : public ::testing::Test {
protected:
    // A check over the temporary folder; the drive type and total are given, the free bytes
    // follow the folder's files as on a 1.44 MB diskette.
    DisketteCheck check(DisketteVariant variant, const QString& type = QStringLiteral("DRIVE_REMOVABLE"),
                        std::int64_t total = transfer::kDiskette144Bytes)
    {
        DisketteCheck c(variant, QStringLiteral("画面"));
        c.folder = dir.path();
        // The type and total are captured by value, because these functions are called from
        // SUB_OutputDiskCheck, long after the parameters of check() are gone.
        c.mediumOf = [type, total](const QString& folder) {
            transfer::MediumAnswers answers;
            answers.driveTypeText = [type] { return type; };
            answers.totalBytes = [total] { return total; };
            // Worked out anew at each call from the files present at that moment, so deleting
            // files raises the free space just as on a real medium.
            answers.freeBytes = [folder, total] { return total - transfer::clusterBytesUsed(folder); };
            return answers;
        };
        return c;
    }
    // Returns the texts in the order the boxes appeared. Tests compare the whole list, so an
    // unexpected extra box fails them as surely as a missing one.
    QStringList shown() const
    {
        QStringList texts;
        for (const auto& r : boxes.shown())
            texts << r.text;
        return texts;
    }
    QString file(const QString& name) const { return QDir(dir.path()).filePath(name); }

    QTemporaryDir dir;
    ui::ScriptedMessageBoxes boxes;
};

struct RefusalCase {
    const char* name;
    QString type;
    std::int64_t total;
    QString message;
};

// An empty name and number 0 leave out the prompt that names the diskette, so the refusal has to
// be the only box.
TEST_F(DisketteCheckTest, DriveAndMediumRefusalsShowTheirMessageAndStopBothVariants)
{
    // The size 1474560 is 2880 sectors of 512 bytes, the raw capacity of a 1.44 MB diskette. It is
    // refused like a total of 0, so the accepted constant is a different number. The last three
    // cases pass an accepted total, which leaves the drive type as the only reason to refuse.
    const std::vector<RefusalCase> cases = {
        {"no medium", QStringLiteral("DRIVE_REMOVABLE"), 0,
         QStringLiteral("出力先のＦＤは１．２または１．４４メガ・フォーマットではありません。")},
        {"other size", QStringLiteral("DRIVE_REMOVABLE"), 1474560,
         QStringLiteral("出力先のＦＤは１．２または１．４４メガ・フォーマットではありません。")},
        {"fixed disk", QStringLiteral("DRIVE_FIXED"), transfer::kDiskette144Bytes,
         QStringLiteral("指定のドライブはハードディスクです。") + kHint},
        {"network", QStringLiteral("DRIVE_REMOTE"), transfer::kDiskette144Bytes,
         QStringLiteral("指定のドライブはネットワーク上のドライブです。") + kHint},
        {"missing", QStringLiteral("DRIVE_NOT_EXIST"), transfer::kDiskette144Bytes,
         QStringLiteral("指定のドライブは存在しません。")},
    };
    for (const auto& c : cases) {
        for (const auto variant : {DisketteVariant::Transfer, DisketteVariant::Export}) {
            boxes.clear();
            auto chk = check(variant, c.type, c.total);
            EXPECT_EQ(chk.SUB_OutputDiskCheck(QString(), 0), -1) << c.name;
            EXPECT_EQ(shown(), QStringList{c.message}) << c.name;
        }
    }
}

// Transfer deletes without asking, so the label decides alone: a file SHIKIF.DAT in either letter
// case, ending in one of the two known kinds, lets the folder be emptied. Anything else gives the
// wrong-diskette message, -1 and untouched files.
TEST_F(DisketteCheckTest, TransferEmptiesOnlyItsOwnLabelledDiskettes)
{
    struct Case {
        const char* name;
        QString labelPath;
        QByteArray label;
        bool emptied;
    };
    const std::vector<Case> cases = {
        {"競技 label", QStringLiteral("SHIKIF.DAT"), shikifLabel("NKYOUGI"), true},
        {"大会 label in lower case", QStringLiteral("shikif.dat"), shikifLabel("NTAIKAI"), true},
        {"partner label", QStringLiteral("SHIKIF.DAT"), QByteArray("KDW EXPORT"), false},
        {"no label", QString(), {}, false},
    };
    for (const auto& c : cases) {
        boxes.clear();
        // This removes the folder itself as well, so it is made again on the next line. Without
        // the reset, the files kept by a refused case would still be there in the following one.
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        writeFile(file(QStringLiteral("MR001D.DAT")), QByteArray(600, 'x'));
        if (!c.labelPath.isEmpty())
            writeFile(file(c.labelPath), c.label);
        // On a 1.2 MB medium Transfer has no format question, which keeps the list of boxes down
        // to the verdict on the label.
        auto chk = check(DisketteVariant::Transfer, QStringLiteral("DRIVE_REMOVABLE"), transfer::kDiskette12Bytes);
        EXPECT_EQ(chk.SUB_OutputDiskCheck(QString(), 0), c.emptied ? 0 : -1) << c.name;
        EXPECT_EQ(QFile::exists(file(QStringLiteral("MR001D.DAT"))), !c.emptied) << c.name;
        EXPECT_EQ(shown(), c.emptied ? QStringList{} : QStringList{kWrongDiskette}) << c.name;
    }
}

TEST_F(DisketteCheckTest, TransferRemovesTheSwimTreeOfAnEarlierMeetDisketteOnlyUnderAMeetLabel)
{
    // The '*' in the first byte is the only mark here. The end stays blank, unlike the labels of
    // volumes 2 and 3, which are recognised although they do not start with '*'.
    QByteArray taikai1(256, ' ');
    taikai1[0] = '*';
    struct Case {
        const char* name;
        QByteArray label;
        bool emptied;
    };
    const std::vector<Case> cases = {
        {"大会１", taikai1, true},
        {"大会２", transfer::volumeLabel(transfer::VolumeKind::Taikai, 2, false).data(), true},
        {"大会３", transfer::volumeLabel(transfer::VolumeKind::Taikai, 3, false).data(), true},
        {"partner label", QByteArray("KDW EXPORT").leftJustified(256, ' '), false},
    };
    for (const auto& c : cases) {
        boxes.clear();
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        writeFile(file(QStringLiteral("SWIM/SHIKIF.DAT")), c.label);
        writeFile(file(QStringLiteral("SWIM/MCOMPD.DAT")), QByteArray(512, 'x'));
        // A folder within SWIM makes the emptying go down more than one level: SWIM can only
        // disappear after ENT and its file are gone.
        if (c.emptied)
            writeFile(file(QStringLiteral("SWIM/ENT/A.DAT")), QByteArray(10, 'x'));
        auto chk =
            check(DisketteVariant::Transfer, QStringLiteral("DRIVE_REMOVABLE"), transfer::kDiskette12Bytes);
        EXPECT_EQ(chk.SUB_OutputDiskCheck(QString(), 0), c.emptied ? 0 : -1) << c.name;
        EXPECT_EQ(QFileInfo::exists(file(QStringLiteral("SWIM"))), !c.emptied) << c.name;
        EXPECT_EQ(shown(), c.emptied ? QStringList{} : QStringList{kWrongDiskette}) << c.name;
    }
}

// Answering No to the deletion returns -1 and keeps the file, yet the Yes given to the format
// question stays valid. The second run on the same object therefore asks one question instead of
// two.
TEST_F(DisketteCheckTest, ExportAsksBeforeDeletingAndKeepsTheFilesOnNo)
{
    writeFile(file(QStringLiteral("OLD.TXT")), "old");
    auto chk = check(DisketteVariant::Export);
    boxes.push(MsgAnswer::Yes); // format
    boxes.push(MsgAnswer::No);  // deletion
    EXPECT_EQ(chk.SUB_OutputDiskCheck(QString(), 0), -1);
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("OLD.TXT"))));
    // The extra parentheses are needed because the preprocessor would otherwise split the macro
    // arguments at the comma inside the braces.
    EXPECT_EQ(shown(), (QStringList{kExport144Question, kDeleteQuestion}));

    boxes.clear();
    boxes.push(MsgAnswer::Yes); // deletion; the format was accepted before
    EXPECT_EQ(chk.SUB_OutputDiskCheck(QString(), 0), 0);
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("OLD.TXT"))));
    EXPECT_EQ(shown(), QStringList{kDeleteQuestion});
}

// Export asks about the format on 1.2 MB as well as 1.44 MB media, Transfer only on the latter.
// The folder stays empty throughout, so no deletion question or label check interferes.
TEST_F(DisketteCheckTest, FormatQuestionIsAskedOnceAndOnlyWhereTheVariantAsksIt)
{
    auto exportCheck = check(DisketteVariant::Export, QStringLiteral("DRIVE_REMOVABLE"), transfer::kDiskette12Bytes);
    boxes.push(MsgAnswer::Yes);
    EXPECT_EQ(exportCheck.SUB_OutputDiskCheck(QString(), 0), 0);
    EXPECT_EQ(exportCheck.SUB_OutputDiskCheck(QString(), 0), 0);
    EXPECT_EQ(shown(), QStringList{QStringLiteral("出力先のＦＤは１．２メガ・フォーマットです。\r処理を続けますか？")});

    boxes.clear();
    auto transfer12 = check(DisketteVariant::Transfer, QStringLiteral("DRIVE_REMOVABLE"), transfer::kDiskette12Bytes);
    EXPECT_EQ(transfer12.SUB_OutputDiskCheck(QString(), 0), 0);
    EXPECT_TRUE(shown().isEmpty());

    // A new object starts without an accepted format, so the Yes given to exportCheck above has no
    // effect here.
    auto transfer144 = check(DisketteVariant::Transfer);
    boxes.push(MsgAnswer::No);
    EXPECT_EQ(transfer144.SUB_OutputDiskCheck(QString(), 0), -1);
    // value(0) yields an empty string when no box was shown, so the expectation fails cleanly
    // instead of reading past the end of the list.
    EXPECT_TRUE(shown().value(0).startsWith(QStringLiteral("出力先のＦＤは１．２メガ・フォーマットではありません。\r")));
}

TEST_F(DisketteCheckTest, PromptNamesTheDisketteInFullWidthDigitsAndCancelStops)
{
    auto chk = check(DisketteVariant::Export);
    // Counts the format question as already accepted, which leaves the naming prompt as the only
    // box.
    chk.nFormatOk = 1;
    boxes.push(MsgAnswer::Ok);
    EXPECT_EQ(chk.SUB_OutputDiskCheck(QStringLiteral("競技"), 10), 0);
    boxes.push(MsgAnswer::Cancel);
    EXPECT_EQ(chk.SUB_OutputDiskCheck(QStringLiteral("大会"), 2), -1);
    // Number 10 appears with both of its digits, whereas the label on the diskette keeps only the
    // last one. The list holds both prompts because the boxes are not cleared between the two
    // runs.
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("［競技１０］フロッピーを作成します。"),
                                    QStringLiteral("［大会２］フロッピーを作成します。")}));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("TEMPJPN.DAT"))));
}

// One file is to be deleted and its first deletion fails with the given error code. Ok after 70 or
// 71 tries again and succeeds; Cancel gives up with -1. Error 57 also closes the screen, and error
// 61 ends the run with a box in Export but silently in Transfer.
TEST_F(DisketteCheckTest, AFailingFileStepIsMetByOneTableInBothVariants)
{
    const QString protectedText = QStringLiteral("ディスクを書き込み可にして挿入してください。");
    const QString insertText = QStringLiteral("ディスクを挿入してください。");
    const QString badOperation = QStringLiteral("不正なファイル操作が行われました。");
    struct Case {
        const char* name;
        int error;                  // what each deletion answers until it is tried again
        std::vector<MsgAnswer> answers;
        short nCancel;
        QStringList transferBoxes;  // besides the export's deletion question
        QStringList exportBoxes;
        bool closes;
    };
    const std::vector<Case> cases = {
        {"write-protected, given up", 70, {MsgAnswer::Cancel}, -1, {protectedText}, {protectedText}, false},
        {"write-protected, tried again", 70, {MsgAnswer::Ok}, 0, {protectedText}, {protectedText}, false},
        {"not ready, given up", 71, {MsgAnswer::Cancel}, -1, {insertText}, {insertText}, false},
        {"not ready, tried again", 71, {MsgAnswer::Ok}, 0, {insertText}, {insertText}, false},
        {"device I/O error", 57, {MsgAnswer::Ok}, -1, {badOperation}, {badOperation}, true},
        {"disk full", 61, {}, -1, {}, {QStringLiteral("ディスクの空き容量が不足しています。 (61)")}, false},
    };
    for (const auto& c : cases) {
        for (const auto variant : {DisketteVariant::Transfer, DisketteVariant::Export}) {
            boxes.clear();
            QDir(dir.path()).removeRecursively();
            QDir().mkpath(dir.path());
            writeFile(file(QStringLiteral("SHIKIF.DAT")), shikifLabel("NKYOUGI"));
            auto chk = check(variant, QStringLiteral("DRIVE_REMOVABLE"), transfer::kDiskette12Bytes);
            chk.nFormatOk = 1;
            bool failed = false;
            // The original function is copied before it is replaced; calling chk.files.removeFile
            // from inside the new one would recurse without end.
            const auto remove = chk.files.removeFile;
            // exchange() returns the old flag and sets it: the first call sees false and returns
            // the error without touching the file, the second sees true and really deletes it.
            chk.files.removeFile = [&](const QString& path) { return std::exchange(failed, true) ? remove(path) : c.error; };
            int closes = 0;
            chk.closeScreen = [&closes] { ++closes; };
            // The deletion question comes before any file is touched, so its Yes has to be queued
            // ahead of the answers to the error boxes.
            if (variant == DisketteVariant::Export)
                boxes.push(MsgAnswer::Yes);
            for (const MsgAnswer answer : c.answers)
                boxes.push(answer);
            const QString label = variant == DisketteVariant::Export ? QStringLiteral("export") : QStringLiteral("transfer");
            EXPECT_EQ(chk.SUB_OutputDiskCheck(QString(), 0), c.nCancel) << c.name << " " << label.toStdString();
            const QStringList expected =
                variant == DisketteVariant::Export ? QStringList{kDeleteQuestion} + c.exportBoxes : c.transferBoxes;
            EXPECT_EQ(shown(), expected) << c.name << " " << label.toStdString();
            // The file may be gone only when the run returned 0; every case that ends in -1 must
            // leave it in place.
            EXPECT_EQ(QFile::exists(file(QStringLiteral("SHIKIF.DAT"))), c.nCancel != 0) << c.name;
            EXPECT_EQ(closes, c.closes ? 1 : 0) << c.name;
        }
    }
}

// The folder does not exist at first, although the drive type and size are acceptable. Choosing
// another folder from the insert box repeats the check there, and the two expected boxes show that
// the naming prompt is not repeated.
TEST_F(DisketteCheckTest, AMissingMediumIsAskedForAndAFolderChosenThereIsCheckedWithoutThePrompt)
{
    QTemporaryDir inserted;
    for (const auto variant : {DisketteVariant::Transfer, DisketteVariant::Export}) {
        boxes.clear();
        auto chk = check(variant);
        chk.nFormatOk = 1;
        chk.folder = QDir(dir.path()).filePath(QStringLiteral("unplugged"));
        // Replaces the folder dialog, so the test runs without a user. The chosen folder is empty,
        // which Transfer accepts even though it holds no label.
        chk.chooser.choose = [&inserted](const QString&) { return inserted.path(); };
        boxes.push(MsgAnswer::Ok);    // ［競技１］
        boxes.push(MsgAnswer::Extra); // the folder of the medium just inserted
        EXPECT_EQ(chk.SUB_OutputDiskCheck(QStringLiteral("競技"), 1), 0);
        EXPECT_EQ(shown(), (QStringList{QStringLiteral("［競技１］フロッピーを作成します。"),
                                        QStringLiteral("ディスクを挿入してください。")}));
        EXPECT_EQ(chk.folder, QDir(inserted.path()).absolutePath());
    }
}

TEST(DisketteMediumTest, FreeBytesCountFilesInClustersAndNeverExceedTheVolume)
{
    // The first argument is the bytes used, the second what the host volume has free. With 1 TiB
    // free the diskette size is the limit, with 4096 free the volume is, and using twice the
    // capacity gives 0 rather than a negative number.
    EXPECT_EQ(transfer::disketteFreeBytes(0, 1LL << 40), transfer::kDiskette144Bytes);
    EXPECT_EQ(transfer::disketteFreeBytes(1024, 1LL << 40), transfer::kDiskette144Bytes - 1024);
    EXPECT_EQ(transfer::disketteFreeBytes(0, 4096), 4096);
    EXPECT_EQ(transfer::disketteFreeBytes(2 * transfer::kDiskette144Bytes, 1LL << 40), 0);

    QTemporaryDir dir;
    writeFile(QDir(dir.path()).filePath(QStringLiteral("A")), QByteArray(1, 'x'));
    writeFile(QDir(dir.path()).filePath(QStringLiteral("S/B")), QByteArray(513, 'x'));
    // The 1-byte file takes one cluster of 512 and the 513-byte file two, 1536 in total. Files in
    // subfolders count, but the folder S adds nothing itself.
    EXPECT_EQ(transfer::clusterBytesUsed(dir.path()), 512 + 1024);
}

} // namespace
