/*
 * Supplies the transfer tests with a meet, folders that stand for diskettes and a way to write a
 * complete set without a screen. writeSet opens the meet, sets up a scratch database for staging
 * and lets SetWriter ask for the folder of each volume, which DisketteFolders creates on demand.
 * The results can then be compared as a map of file contents or, after a restore, as a text dump
 * of the meet's tables.
 */
#include "transfer_set_fixture.h"

#include "transfer/diskette_medium.h"
#include "transfer/set_writer.h"
#include "transfer/staging.h"

#include "platform/dao/recordset.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

namespace transfertest {

using transfer::VolumeKind;

// The rows depend on one another and the tests count them: four swimmers, and four results that
// each name a swimmer. Swimmer 1's federation code agrees with the birth date, as 00000 090501 0
// holds 09/05/01 and the digit for sex 1. Swimmers 2 to 4 have neither, which covers the blank
// case.
QString travellingMeetSql()
{
    // Everything up to the closing parenthesis is SQL text, so a C++ comment put between these
    // lines would become part of the statements.
    return QStringLiteral(R"(
UPDATE 大会設定 SET 大会名1 = '夏季水泳競技大会', 大会名2 = '第二日', 開催地 = '市民プール', 始期間 = '2026/07/15',
  終期間 = '2026/07/16', クラス分け = 1, プール = 1, タッチ板 = 1, 使用水路予選 = 8, 使用水路タイム決勝 = 6,
  使用水路決勝 = 8, 組内最少人数 = 3, 選手使用所属 = 1, 団体名 = 1;
UPDATE レーンボックス SET 班組使用水路 = 0 WHERE 番号 = 9;
INSERT INTO 新記録名称 (記録区分番号, 記録名称番号, 記録名称, カナ, 対象) VALUES
  (0, 1, '日本', 'NR', ''), (0, 2, '高校', 'HR', '高校'), (0, 3, '中学', 'JR', '中学'), (0, 4, '大会', 'GR', ''),
  (0, 5, '', '', ''), (0, 6, '', '', ''), (0, 7, '', '', ''), (0, 8, '', '', ''), (0, 9, '', '', ''), (0, 10, '', '', '');
INSERT INTO クラス (番号, クラス名称, カナ) VALUES (1, '一般', 'ｲｯﾊﾟﾝ'), (2, 'マスターズ', 'ﾏｽﾀｰｽﾞ');
INSERT INTO プログラム (競技番号, 印刷用番号, 性別, 種目, 距離, 予決, 組, クラス番号, 日付) VALUES
  (1, 1, 1, '自由形', '  50m', '予選', 2, 1, '2026/07/15'),
  (2, 2, 2, '平泳ぎ', ' 100m', 'タイム決勝', 1, 2, '2026/07/15'),
  (3, 3, 1, 'リレー', ' 200m', '決勝', 1, 1, '2026/07/16');
INSERT INTO 所属 (所属番号, 所属名, ヨミガナ) VALUES (1, '中央クラブ', 'ﾁｭｳｵｳ'), (12, '東高校', 'ﾋｶﾞｼ');
INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 所属1, 所属2, 所属3, 所属名称1, 所属名称2, 所属名称3,
  所属名称1カナ, 所属名称2カナ, 所属名称3カナ, 主所属, 学校, 学年, 生年月日, 日水連コード, 新日水連コード) VALUES
  (1, 1, '山田太郎', 'ﾔﾏﾀﾞ ﾀﾛｳ', 1, 12, 0, '中央クラブ', '東高校', '', 'ﾁｭｳｵｳ', 'ﾋｶﾞｼ', '', 1, '高校', 2, '2009/05/01', '000000905010', '1234567'),
  (2, 1, '鈴木一郎', 'ｽｽﾞｷ ｲﾁﾛｳ', 1, 0, 0, '中央クラブ', '', '', 'ﾁｭｳｵｳ', '', '', 1, '中学', 3, '', '', ''),
  (3, 1, '佐藤次郎', 'ｻﾄｳ ｼﾞﾛｳ', 12, 0, 0, '東高校', '', '', 'ﾋｶﾞｼ', '', '', 1, '高校', 1, '', '', ''),
  (4, 2, '田中花子', 'ﾀﾅｶ ﾊﾅｺ', 12, 0, 0, '東高校', '', '', 'ﾋｶﾞｼ', '', '', 2, '高校', 1, '', '', '');
INSERT INTO エントリー (種目, 距離, クラス番号, 選手番号, 性別, エントリータイム, 不参加) VALUES
  ('自由形　　　　', '  50m', 1, 1, 1, '   25.50 ', 0), ('自由形　　　　', '  50m', 1, 2, 1, '   26.10 ', 0),
  ('平泳ぎ　　　　', ' 100m', 2, 4, 2, ' 1:20.00 ', 0);
INSERT INTO チームマスター (チーム番号, チーム名, ヨミガナ, 学校, 所属番号, 加盟団体番号, 性別, クラス番号) VALUES
  (1, '中央クラブＡ', 'ﾁｭｳｵｳA', '', 0, 0, 0, 0), (2, '東高校', 'ﾋｶﾞｼ', '高校', 0, 0, 0, 0);
INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録) VALUES
  (0, 1, 1, '自由形', '  50m', '   22.0# '), (0, 2, 2, '平泳ぎ', ' 100m', ' 1:10.00 '), (1, 1, 1, '自由形', '  50m', '   24.00 '),
  (0, 4, 2, '平泳ぎ', ' 100m', ' 1:25.00 ');
INSERT INTO プールコンディション (日付, 時刻, 天気, 室温, 水温) VALUES ('2026/07/15', '09:00', '晴れ', 28, 27),
  ('2026/07/15', '15:00', '曇り', 30, 27);
INSERT INTO 記録マスター (競技番号, 組, 水路, 事由入力ステータス, ゴール, 選手番号, 第1泳者, 第2泳者, 第3泳者, 第4泳者,
  エントリータイム, 予選タイム, 失格泳者, ラップ1, ラップ2, ラップ3, クラス番号) VALUES
  (1, 1, 4, 0, '   25.20 ', 1, 0, 0, 0, 0, '   25.50 ', '', 0, '   25.2# ', '', '', 1),
  (1, 2, 5, 2, '   26.00 ', 2, 0, 0, 0, 0, '   26.10 ', '', 0, '   26.0& ', '', '', 1),
  (2, 1, 3, 0, ' 1:19.00 ', 4, 0, 0, 0, 0, ' 1:20.00 ', '', 0, '   38.0#  1:19.0# ', '', '', 2),
  (3, 1, 4, 0, ' 1:50.00 ', 1, 1, 2, 3, 0, '', ' 1:55.00 ', 0, '   27.0#    55.0#  1:23.0#  1:50.0# ', '', '', 1);
)");
}

DisketteFolders::DisketteFolders() = default;

// Volume 2 of Taikai is folder T2, volume 1 of the other kind K1. The same arguments give the same
// folder again with its files kept, so a set written earlier can be read through this call.
QString DisketteFolders::diskette(VolumeKind kind, int volume) const
{
    const QString path = QDir(dir_.path()).filePath((kind == VolumeKind::Taikai ? QStringLiteral("T") : QStringLiteral("K"))
                                                    + QString::number(volume));
    QDir().mkpath(path);
    return path;
}

// Paths are taken relative to the root so that sets in different temporary folders can be
// compared, and the map sorts them, since QDirIterator promises no order. Empty folders leave no
// entry.
std::map<QString, QByteArray> DisketteFolders::files() const
{
    std::map<QString, QByteArray> files;
    const QDir root(dir_.path());
    for (QDirIterator it(dir_.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile file(it.next());
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns a map.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        files[root.relativeFilePath(file.fileName())] = file.readAll();
    }
    return files;
}

WorkDatabase::WorkDatabase()
{
    db_ = dao::Database::create(dir_.filePath(QStringLiteral("TEMP.MDB")));
    // The tables must exist before the writer stages anything, so a WorkDatabase is ready for use
    // once constructed.
    transfer::recreateStagingTables(*db_);
}

transfer::MediumAnswers removableDiskette(const QString& folder)
{
    transfer::MediumAnswers answers;
    answers.driveTypeText = [] { return QStringLiteral("DRIVE_REMOVABLE"); };
    answers.totalBytes = [] { return transfer::kDiskette144Bytes; };
    // Worked out anew at each call, so the free space shrinks as files are added. The folder is
    // captured by value because the answers outlive the parameter.
    answers.freeBytes = [folder] { return transfer::kDiskette144Bytes - transfer::clusterBytesUsed(folder); };
    return answers;
}

std::unique_ptr<transfer::DisketteCheck> folderCheck()
{
    auto check = std::make_unique<transfer::DisketteCheck>(transfer::DisketteVariant::Transfer, QStringLiteral("複製"));
    check->nFormatOk = 1;
    check->mediumOf = removableDiskette;
    return check;
}

// Returns the writer's own result, which callers compare with 0. The staging database is a local
// and disappears with its folder on return, so nothing of one set carries over to the next.
int writeSet(const QString& meetPath, const DisketteFolders& folders, bool ver20)
{
    auto meet = dao::Database::open(meetPath);
    WorkDatabase temp;
    auto check = folderCheck();
    transfer::SetWriterHooks hooks;
    // Gives each volume a folder of its own, so no volume is written over another. The reference
    // to folders is enough because the writer does not outlive this call.
    hooks.disketteFolder = [&folders](VolumeKind kind, int volume) { return folders.diskette(kind, volume); };
    transfer::SetWriter writer(*check, hooks, ver20);
    return writer.write(*meet, temp.db());
}

// Two meets with equal contents give equal text. Each table starts with a line bearing its name,
// even when it has no rows, so a difference can be traced to its table.
QString dumpMeet(const QString& meetPath)
{
    auto meet = dao::Database::open(meetPath);
    QString dump;
    for (const QString& table : {QStringLiteral("大会設定"), QStringLiteral("新記録名称"), QStringLiteral("クラス"),
                                 QStringLiteral("レーンボックス"), QStringLiteral("プログラム"), QStringLiteral("所属"),
                                 QStringLiteral("チームマスター"), QStringLiteral("新記録"), QStringLiteral("選手マスター"),
                                 QStringLiteral("エントリー"), QStringLiteral("プールコンディション"), QStringLiteral("記録マスター"),
                                 QStringLiteral("SWPSYS")}) {
        dump += table + u'\n';
        // Sorting by the first three columns keeps the order in which rows were inserted from
        // showing as a difference. A table added to the list needs at least three columns.
        auto rs = meet->openRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY 1, 2, 3"),
                                      dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            QStringList fields;
            for (int i = 0; i < rs.fieldCount(); ++i)
                fields << rs.field(i).toString();
            dump += fields.join(u'|') + u'\n';
        }
    }
    // Each recordset has gone out of scope by now, so none is still open on the meet when it
    // closes.
    meet->close();
    return dump;
}

} // namespace transfertest
