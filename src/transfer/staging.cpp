/*
 * Keeps the two staging tables of the work database: creating them empty, building keys, and
 * writing and reading rows by key. The restore table splits a text over two columns at a fixed
 * byte width and the copy table holds it whole, with one row reader serving both. The tables must
 * be created before anything is staged, and creating them again discards what was staged.
 */
#include "transfer/staging.h"

#include "platform/dao/database.h"

#include <QFile>

namespace transfer {

namespace {

constexpr int kDataWidth = 255;

// Only lengthens: a text already at or over the width comes back uncut.
QByteArray padded(QByteArray bytes, int width)
{
    if (bytes.size() < width)
        bytes.append(QByteArray(width - bytes.size(), ' '));
    return bytes;
}

// Joins the second column when the query selects one. A missing row and an empty text both come
// back empty, so callers cannot tell them apart.
QByteArray readRow(dao::Database& temp, const QString& sql, const QString& key)
{
    dao::Recordset rs = temp.openRecordset(sql, dao::RecordsetType::Snapshot, 0, {key});
    if (rs.eof())
        return {};
    QByteArray text = rs.field(0).toByteArray();
    if (rs.fieldCount() > 1)
        text += rs.field(1).toByteArray();
    return text;
}

} // namespace

void recreateStagingTables(dao::Database& temp)
{
    temp.execute(QStringLiteral("DROP TABLE IF EXISTS システム間出"));
    temp.execute(QStringLiteral("DROP TABLE IF EXISTS システム間入"));
    // The primary key is what makes INSERT OR REPLACE overwrite a row; without it, staging a key
    // twice would leave two rows.
    temp.execute(QStringLiteral("CREATE TABLE システム間出 (キー TEXT COLLATE JETTEXT NOT NULL, "
                                "データ TEXT COLLATE JETTEXT, PRIMARY KEY (キー))"));
    temp.execute(QStringLiteral("CREATE TABLE システム間入 (キー TEXT COLLATE JETTEXT NOT NULL, "
                                "データ TEXT COLLATE JETTEXT, データ2 TEXT COLLATE JETTEXT, PRIMARY KEY (キー))"));
}

std::shared_ptr<dao::Database> openWorkDatabase(const QString& path)
{
    auto temp = QFile::exists(path) ? dao::Database::open(path) : dao::Database::create(path);
    recreateStagingTables(*temp);
    return temp;
}

// A number over five digits is not cut but lengthens the key; loadStagedSet still reads it, taking
// everything after the second character as the number.
QString stageKey(StageKind kind, int number)
{
    return QString::number(int(kind)).rightJustified(2, QLatin1Char(' '))
           + QString::number(number).rightJustified(5, QLatin1Char(' '));
}

// A key staged again replaces what it held: one statement, the key being the table's.
void stageIn(dao::Database& temp, const QString& key, const QByteArray& text)
{
    // A 300-byte text is split 255 and 45; a 100-byte one is padded to 255 and leaves データ2 empty.
    temp.execute(QStringLiteral("INSERT OR REPLACE INTO システム間入 (キー, データ, データ2) VALUES (?, ?, ?)"),
                 {key, padded(text.left(kDataWidth), kDataWidth), text.mid(kDataWidth)});
}

QByteArray readStagedIn(dao::Database& temp, const QString& key)
{
    return padded(readRow(temp, QStringLiteral("SELECT データ, データ2 FROM システム間入 WHERE キー = ?"), key),
                  kDataWidth + 1);
}

void stageOut(dao::Database& temp, const QString& key, const QByteArray& text)
{
    temp.execute(QStringLiteral("INSERT OR REPLACE INTO システム間出 (キー, データ) VALUES (?, ?)"), {key, text});
}

// Unlike readStagedIn, nothing is padded: the text has its staged length, and a missing key gives
// an empty array.
QByteArray readStagedOut(dao::Database& temp, const QString& key)
{
    return readRow(temp, QStringLiteral("SELECT データ FROM システム間出 WHERE キー = ?"), key);
}

} // namespace transfer
