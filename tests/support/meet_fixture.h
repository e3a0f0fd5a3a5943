#pragma once
// Test fixture helper: a fresh meet database built from data/schema in a temporary folder.

#include <QString>
#include <QVariant>
#include <QTemporaryDir>

#include <memory>

namespace testsupport {

class MeetDatabase {
public:
    // Builds `<temporary folder>/01/Swim.mdb` from the template schema, then runs
    // `extraSql` (a few INSERT/UPDATE lines of the test) on it. Fails the calling test
    // (ADD_FAILURE) when a script does not run; path() then names no usable file.
    explicit MeetDatabase(const QString& extraSql = {});

    // Runs more SQL on the database; false (and a test failure) when it does not run.
    bool exec(const QString& sql) const;

    // The first column of the first row of a query; null when none.
    QVariant value(const QString& sql) const;

    QString path() const { return m_path; }
    QString folder() const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

// Opens a meet database as the program's open meet (swgene::gWs with swgene::gDB in it, every
// write to it needing a transaction) for its lifetime, and clears the cached meet state the
// settings procedures fill.
class OpenedMeet {
public:
    explicit OpenedMeet(const QString& path);
    ~OpenedMeet();
    OpenedMeet(const OpenedMeet&) = delete;
    OpenedMeet& operator=(const OpenedMeet&) = delete;
};

// The SQL text of one schema file of data/schema ("swim.sql", "print.sql", ...).
QString schemaScript(const QString& fileName);

// Builds a database at `path` (its folder made when missing) from one schema file of
// data/schema, then runs `extraSql` on it; false and a test failure when a script does not run.
bool buildFromSchema(const QString& path, const QString& schemaFile, const QString& extraSql = {});

// A meet database built from the template schema at any path, as a meet folder holds one.
inline bool buildMeetAt(const QString& path, const QString& extraSql = {})
{
    return buildFromSchema(path, QStringLiteral("swim.sql"), extraSql);
}

} // namespace testsupport
