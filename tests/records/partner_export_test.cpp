/*
 * Runs the partner export on a temporary meet and checks the five files it writes as well as the
 * ways it can stop early. The fixture puts swimmers and a team in a meet database, stages entries
 * in a second one and gives both to a new exporter that writes into a temporary folder. Files are
 * compared byte for byte with stored references. Register or staged texts that a field cannot
 * carry must be refused with one message before the folder changes.
 */
#include "records/partner_export.h"

#include "records/qualifier_run.h"

#include "gui_app.h"
#include "meet_fixture.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/sjis/cp932.h"
#include "records/partner_lines.h"
#include "platform/ui/message_box.h"
#include "test_text.h"
#include "unfit_texts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <iterator>
#include <string_view>

using namespace records;

namespace {

// Swimmer 7 has main affiliation 1 and swimmer 12 has 4 with only the second affiliation filled,
// so the two reach their affiliation by different routes; the last test in this file shows how 1
// and 4 choose.
const char* kMeet =
    "INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 所属名称1, 所属名称1カナ, 学校, 学年, 生年月日, 主所属,"
    " 日水連コード, 新日水連コード, 検索コード) VALUES"
    " (7, 1, '山田太郎', 'ﾔﾏﾀﾞﾀﾛｳ', '東京ＳＣ', 'ﾄｳｷｮｳSC', '中学', 2, '2010/04/05', 1, '123456789012',"
    " 'ABCDEFGHIJKLMNOPQRST', 'ﾔﾏﾀﾞ');"
    "INSERT INTO 選手マスター (選手番号, 性別, 氏名, 所属名称2, 所属名称2カナ, 主所属) VALUES"
    " (12, 2, 'ｱ長谷川美由紀子さ', '大阪', 'ｵｵｻｶ', 4);"
    "INSERT INTO チームマスター (チーム番号, チーム名, ヨミガナ, 所属番号, 加盟団体番号, 学校, 性別) VALUES"
    " (31, 'Ａクラブ', 'ｴｰｸﾗﾌﾞ', 5, 13, '高校', 1);";

// Swimmer 7 with a heat and a final in one event and a 300 m, swimmer 12 a special slot
// without entries, swimmer 99 not in the register, relay team 31 with two events.
const char* kStaged =
    "INSERT INTO ＫＤＷＳＹＳ出 VALUES ('    7', '1', '8', ' 1', ' 3:10.00', '1'), ('    7', '1', '5', ' 1', ' 4:20.00', '1'),"
    " ('    7', '1', '3', ' 1', '   59.00', '1'), ('    7', '1', '3', ' 1', '   58.50', '1'),"
    " ('   12', NULL, NULL, NULL, NULL, NULL), ('   99', '1', '3', ' 1', '   55.00', '1'),"
    " ('T  31', '6', '5', ' 1', ' 3:50.00', '1'), ('T  31', '7', '5', ' 1', ' 4:10.0-', '1')";

const std::array<const char*, 5> kFiles{"SHIKIF.DAT", "SWCOMP.TXT", "SWCTM.TXT", "SWENT.TXT", "SWTEAM.TXT"};

// The marker keeps a file that cannot be opened apart from an empty one, so isEmpty() on the
// result also proves that the file exists.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// meet_ has to stay the first member: both databases lie in its folder, and members are destroyed
// in reverse order, so it outlives them.
class PartnerFiles : public testing::Test {
protected:
    PartnerFiles() : meet_(QString::fromUtf8(kMeet))
    {
        guiApp();
        db_ = ws_.openDatabase(meet_.path());
        temp_ = ws_.createDatabase(QDir(meet_.folder()).filePath(QStringLiteral("TEMP.MDB")));
        recreateStagingTable(*temp_);
        temp_->execute(QString::fromUtf8(kStaged));
    }
    QString out(const char* name) const { return QDir(output_.path()).filePath(QString::fromUtf8(name)); }
    PartnerExport exporter() { return PartnerExport(*db_, *temp_, output_.path(), 2); }

    testsupport::MeetDatabase meet_;
    dao::Workspace ws_;
    std::shared_ptr<dao::Database> db_;
    std::shared_ptr<dao::Database> temp_;
    QTemporaryDir output_;
    ui::ScriptedMessageBoxes boxes_;
};

} // namespace

TEST_F(PartnerFiles, TheFiveFilesMatchTheirLayoutsByteForByte)
{
    // An old label and longer old files are replaced.
    for (const char* name : {"SHIKIF.DAT", "SWENT.TXT"}) {
        // If the export overwrote without truncating, a shorter new file would keep a tail of x.
        // Each pass ends by closing its file, so the bytes are on disk before the run.
        QFile old(out(name));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(600, 'x'));
    }
    PartnerExport run = exporter();
    EXPECT_EQ(run.run(), PartnerExport::Written);
    // The eight staged rows hold four different numbers: 7, 12, 99 and T 31. Number 99 is counted
    // although the register lacks it.
    EXPECT_EQ(run.count(), 4);
    EXPECT_TRUE(boxes_.shown().empty());
    for (const char* name : kFiles)
        EXPECT_EQ(bytesOf(out(name)), bytesOf(QStringLiteral(ZU_TEST_DATA_DIR "/records/partner/") + QString::fromUtf8(name)))
            << name;
}

TEST_F(PartnerFiles, SpaceRunningOutAtTheThirdNumberKeepsTheFirstTwoAndWritesNoLabel)
{
    QFile old(out("SHIKIF.DAT"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    PartnerExport run = exporter();
    int asked = 0;
    // Stands in for the real query of free space. 100000 bytes are enough and 99999 are not, so
    // numbers 7 and 12 pass and the third question stops the run at 99.
    run.freeBytes = [&asked](const QString&) { return ++asked >= 3 ? std::int64_t(99999) : std::int64_t(100000); };
    EXPECT_EQ(run.run(), PartnerExport::SpaceRanOut);
    EXPECT_FALSE(QFile::exists(out("SHIKIF.DAT")));
    // The reference of the complete run still fits, because number 99 is not in the register and
    // adds no line to SWCOMP.TXT.
    const QByteArray golden = bytesOf(QStringLiteral(ZU_TEST_DATA_DIR "/records/partner/SWCOMP.TXT"));
    EXPECT_EQ(bytesOf(out("SWCOMP.TXT")), golden); // swimmers 7 and 12
    EXPECT_TRUE(bytesOf(out("SWTEAM.TXT")).isEmpty());
    EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(PartnerFiles, AReadOnlyFolderCannotBeWritten)
{
    QFile(output_.path()).setPermissions(QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    // Root ignores permission bits, so the export would succeed under root. The guard lowers the
    // effective user for its own lifetime and does nothing for an ordinary user.
    struct ActAsNobody {
        // Read once, before the constructor body lowers the user. The destructor relies on the
        // stored value: a fresh geteuid() would return 65534 by then and the return to root would
        // be skipped.
        bool root = ::geteuid() == 0;
        ActAsNobody() { root && ::seteuid(65534) == 0; }
        ~ActAsNobody() { root && ::seteuid(0) == 0; }
    };
    PartnerExport::Result result;
    {
        const ActAsNobody nobody;
        result = exporter().run();
    }
    QFile(output_.path()).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(result, PartnerExport::Failed);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, u("ディスクにデータを書き込めません"));
    EXPECT_EQ(boxes_.shown()[0].icon, ui::MsgIcon::Information);
    for (const char* name : kFiles)
        EXPECT_FALSE(QFile::exists(out(name))) << name;
}

// Every text the files carry, the federation codes among them, is refused before anything
// is written when a one-line CP932 field cannot carry it; each text of the table goes into one
// of the fields in turn.
TEST_F(PartnerFiles, ATextTheFieldCannotCarryIsRefusedBeforeAnythingIsWritten)
{
    struct Field {
        const char* table;
        const char* column;
        const char* row;   // the WHERE of its row
        const char* owner; // as the refusal names the row
        const char* value; // the row's own value, an SQL literal
    };
    // The texts are dealt out by i modulo 7: text 0 goes into the name of swimmer 7, text 6 into
    // the team's ヨミガナ and text 7 into the name again. With fewer than seven texts the last fields
    // would go untried.
    const Field fields[] = {
        {"選手マスター", "氏名", "選手番号 = 7", "選手番号7", "'山田太郎'"},
        {"選手マスター", "所属名称2カナ", "選手番号 = 12", "選手番号12", "'ｵｵｻｶ'"},
        {"チームマスター", "チーム名", "チーム番号 = 31", "チーム番号31", "'Ａクラブ'"},
        {"選手マスター", "日水連コード", "選手番号 = 7", "選手番号7", "'123456789012'"},
        {"選手マスター", "新日水連コード", "選手番号 = 7", "選手番号7", "'ABCDEFGHIJKLMNOPQRST'"},
        {"選手マスター", "生年月日", "選手番号 = 7", "選手番号7", "'2010/04/05'"},
        {"チームマスター", "ヨミガナ", "チーム番号 = 31", "チーム番号31", "'ｴｰｸﾗﾌﾞ'"},
    };
    QFile old(out("SHIKIF.DAT"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    const auto texts = testsupport::unfitTexts();
    for (size_t i = 0; i < texts.size(); ++i) {
        const testsupport::UnfitText& t = texts[i];
        const Field& f = fields[i % std::size(fields)];
        const auto set = [&f](const QString& value) {
            return QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4").arg(u(f.table), u(f.column), value, u(f.row));
        };
        db_->execute(set(t.sql));
        boxes_.clear();
        EXPECT_EQ(exporter().run(), PartnerExport::Failed) << t.what;
        ASSERT_EQ(boxes_.shown().size(), 1u) << t.what;
        EXPECT_EQ(boxes_.shown()[0].text, QStringLiteral("%1の%2「%3」に%4は使用できません。")
                                              .arg(u(f.owner), u(f.column), t.text, t.named))
            << t.what;
        EXPECT_TRUE(QFile::exists(out("SHIKIF.DAT"))) << "the old label stays";
        for (const char* name : kFiles)
            EXPECT_EQ(QFile::exists(out(name)), std::string_view(name) == "SHIKIF.DAT") << t.what << " " << name;
        // The row's own value goes back before the next pass; otherwise two fields would be unfit
        // at once and the message could name the wrong one.
        db_->execute(set(u(f.value)));
    }
    EXPECT_EQ(exporter().run(), PartnerExport::Written);
}

// The staged entries' texts go into the entry lines as well: each is refused the same way.
TEST_F(PartnerFiles, AStagedEntryTextTheLineCannotCarryIsRefusedBeforeAnythingIsWritten)
{
    // The staged number decides the owner in the message: '    7' is reported as a swimmer number,
    // 'T  31' as a team number. Here every column is tried with every text, not in turn.
    const struct {
        const char* column;
        const char* row;   // the WHERE of its row
        const char* owner; // as the refusal names the row
        const char* value; // the row's own value, an SQL literal
    } fields[] = {
        {"タイム", "選手番号 = '    7' AND タイム = '   59.00'", "選手番号7", "'   59.00'"},
        {"タイム", "選手番号 = 'T  31' AND 種目 = '7'", "チーム番号31", "' 4:10.0-'"},
        {"クラス", "選手番号 = '    7' AND タイム = '   58.50'", "選手番号7", "' 1'"},
        {"種目", "選手番号 = 'T  31' AND 種目 = '6'", "チーム番号31", "'6'"},
    };
    for (const auto& f : fields) {
        for (const testsupport::UnfitText& t : testsupport::unfitTexts()) {
            const auto set = [&f](const QString& value) {
                return QStringLiteral("UPDATE ＫＤＷＳＹＳ出 SET %1 = %2 WHERE %3").arg(u(f.column), value, u(f.row));
            };
            // Some conditions test the very column overwritten here, such as タイム = '   59.00'.
            // After this update f.row no longer finds that row, so the restore has to search for
            // the unfit value.
            temp_->execute(set(t.sql));
            boxes_.clear();
            EXPECT_EQ(exporter().run(), PartnerExport::Failed) << f.column << ", " << t.what;
            ASSERT_EQ(boxes_.shown().size(), 1u) << t.what;
            EXPECT_EQ(boxes_.shown()[0].text, QStringLiteral("%1の%2「%3」に%4は使用できません。")
                                                  .arg(u(f.owner), u(f.column), t.text, t.named))
                << f.column << ", " << t.what;
            for (const char* name : kFiles)
                EXPECT_FALSE(QFile::exists(out(name))) << t.what << " " << name;
            // The row found again by what it holds now.
            temp_->execute(QStringLiteral("UPDATE ＫＤＷＳＹＳ出 SET %1 = %2 WHERE %1 = %3").arg(u(f.column), u(f.value), t.sql));
        }
    }
    EXPECT_EQ(exporter().run(), PartnerExport::Written);
}

TEST(PartnerLines, EverySwctmLineHasItsSixtyThreeBytes)
{
    ExportSwimmer swimmer;
    swimmer.sex = 1;
    swimmer.kana = u("ﾅｶﾞｲｶﾅﾃﾞｽﾅｶﾞｲｶﾅﾃﾞｽﾅｶﾞｲｶﾅﾃﾞｽ");
    swimmer.affiliationKana[0] = u("ｲﾁ");
    struct Case {
        QVariant main;
        int defaultAffiliation;
        const char* kana;
    };
    // Main affiliation 1 takes slot 0 and ignores the default 2; 4 defers to the default, where 1
    // also means slot 0. Null and 5 give blanks despite a usable default, and so do the defaults 0
    // and 7 behind a 4.
    const Case cases[] = {{1, 2, "ｲﾁ"}, {4, 1, "ｲﾁ"}, {QVariant(), 1, ""}, {5, 1, ""}, {4, 0, ""}, {4, 7, ""}};
    for (const Case& c : cases) {
        swimmer.mainAffiliation = c.main;
        const QString line = swctmLine(3, swimmer, c.defaultAffiliation);
        EXPECT_EQ(sjis::toCp932(line).size(), 63) << c.main.toString().toStdString() << "/" << c.defaultAffiliation;
        // mid() counts characters, so offset 11 matches the byte column only while the text before
        // it is single-byte.
        EXPECT_EQ(line.mid(11, 15).trimmed(), u(c.kana));
    }
}
