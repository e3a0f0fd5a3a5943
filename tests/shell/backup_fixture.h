#pragma once
// A meet-data root with a registry, a program folder and two media folders, for the backup
// and restore tests, and what they read back of meets.

#include "shell/backup.h"

#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/ui/message_box.h"
#include "shell/meet_file.h"
#include "meet_fixture.h"
#include "shell_fixtures.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace shelltest {

inline QString sqlText(const QString& path, const char* sql)
{
    try {
        auto db = dao::Database::open(path, false, true);
        auto rs = db->openRecordset(QString::fromUtf8(sql), dao::RecordsetType::Snapshot);
        return rs.eof() ? QString() : rs.field(0).toString();
    } catch (const dao::DaoError& e) {
        return QStringLiteral("<%1>").arg(e.text());
    }
}

// A fingerprint of everything a meet holds.
inline QString contents(const QString& path)
{
    return sqlText(path, "SELECT (SELECT 大会名1 FROM 大会設定) || '|' || (SELECT count(*) FROM 選手) || '|' ||"
                         " (SELECT group_concat(番号 || 氏名 || 所属, ',') FROM 選手) || '|' ||"
                         " (SELECT group_concat(選手番号 || 種目 || エントリータイム, ',') FROM エントリー)");
}

// Files of a meet folder, without the lock file of its own database (any other lock
// file is one left behind).
inline QStringList dataFiles(const QString& folder)
{
    QStringList files = QDir(folder).entryList(QDir::Files);
    files.removeIf([](const QString& name) { return name.compare(QStringLiteral("Swim.ldb"), Qt::CaseInsensitive) == 0; });
    return files;
}

class BackupRestore : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* sub : {"meets", "program", "media", "media2"})
            QDir(dir.path()).mkpath(QString::fromUtf8(sub));
        shelltest::makeRegistry(places.registryPath);
    }

    QString makeMeet(short n, const QString& name, int swimmers)
    {
        const QString folder = shell::meetFolder(places.meetRoot, n);
        const QString path = folder + QStringLiteral("/Swim.MDB");
        // The template meet, with a bulk table of swimmers that makes the archive worth its volumes.
        testsupport::buildMeetAt(path, QStringLiteral(
            "CREATE TABLE 選手 (番号 INTEGER PRIMARY KEY, 氏名 TEXT, 所属 TEXT);"
            "UPDATE 大会設定 SET 大会名1 = '%1';"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%2)"
            " INSERT INTO 選手 SELECT i, '選手' || i || hex(randomblob(8)), 'クラブ' || (i % 57) FROM n;"
            "INSERT INTO エントリー (選手番号, 種目, エントリータイム)"
            " SELECT 番号, 1, printf('00:%02d.%02d#', 番号 % 60, 番号 % 100) FROM 選手;"
            "INSERT INTO エントリー (選手番号, 種目, エントリータイム)"
            " SELECT 番号, 2, printf('01:%02d.%02d&', 番号 % 60, 番号 % 97) FROM 選手;")
                                     .arg(name)
                                     .arg(swimmers));
        return path;
    }

    QString media(const char* name = "media") const { return dir.filePath(QString::fromUtf8(name)); }

    short backup(FakeWaitBox& box, short n, const QString& target, const shell::FreeSpaceFn& free, QString* status = nullptr)
    {
        QString line;
        const short result = shell::runBackup(box, places, n, QStringLiteral("市民大会"), target, line, free, shelltest::noPause());
        if (status)
            *status = line;
        return result;
    }

    QTemporaryDir dir;
    shell::BackupPlaces places{dir.filePath(QStringLiteral("meets")), dir.filePath(QStringLiteral("program")),
                        dir.filePath(QStringLiteral("ProcMgr.mdb"))};
    ui::ScriptedMessageBoxes boxes;
};

inline const shell::FreeSpaceFn kPlentyOfSpace = [](const QString&) { return std::int64_t{1} << 40; };

} // namespace shelltest
