/*
 * Stores and fetches class rows of the table クラス: queries run on snapshots, while adding and
 * overwriting go through a table recordset. Both directions share one field mapping, classFrom for
 * reading and writeFields for writing. Each writer opens one transaction and commits it as its
 * last database step, so an exception on the way skips the commit.
 */
#include "setup/class_store.h"

#include "common/rows_read.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "setup/renumber.h"

namespace setup {

namespace {

const QString kClasses = QStringLiteral("クラス");

StoredClass classFrom(const dao::Recordset& rs)
{
    const auto f = [&](const char* name) { return rs.field(QString::fromUtf8(name)); };
    // The braces fill StoredClass by position, so this order has to match the order of its
    // members.
    return {f("番号"),   f("クラス名称"), f("カナ"),   f("始生年月日"), f("終生年月日"), f("始学校"),
            f("始学年"), f("終学校"),     f("終学年"), f("始年齢"),     f("終年齢")};
}

// Leaves 番号 out: callers set it on a new row only, so an overwrite keeps the key the row was found
// by.
void writeFields(dao::Recordset& rs, const ClassRow& row)
{
    const auto set = [&](const char* name, const QString& value) { rs.setField(QString::fromUtf8(name), value); };
    set("クラス名称", row.name);
    set("カナ", row.kana);
    set("始生年月日", row.firstBirth);
    set("終生年月日", row.lastBirth);
    set("始学校", row.lowSchool);
    set("始学年", row.lowYear);
    set("終学校", row.highSchool);
    set("終学年", row.highYear);
    set("始年齢", row.lowAge);
    set("終年齢", row.highAge);
}

} // namespace

std::vector<StoredClass> readClasses(dao::Database& db)
{
    dao::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM クラス ORDER BY 番号"), dao::RecordsetType::Snapshot);
    std::vector<StoredClass> classes;
    for (; !rs.eof(); rs.moveNext())
        classes.push_back(classFrom(rs));
    return classes;
}

int countClasses(dao::Database& db)
{
    dao::Recordset rs = db.openRecordset(QStringLiteral("SELECT count(*) FROM クラス"), dao::RecordsetType::Snapshot);
    return rs.field(0).toInt();
}

std::optional<StoredClass> readClass(dao::Database& db, int number)
{
    dao::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM クラス WHERE 番号 = ?"),
                                         dao::RecordsetType::Snapshot, 0, {number});
    if (rs.eof())
        return std::nullopt;
    return classFrom(rs);
}

void saveClass(dao::Workspace& ws, dao::Database& db, const ClassRow& row, common::UnreadOverwrite& guard)
{
    dao::Transaction transaction(ws);
    dao::Recordset rs = db.openRecordset(kClasses, dao::RecordsetType::Table);
    rs.setIndex(QStringLiteral("PrimaryKey"));
    // The seek runs on the index chosen just before and decides between adding a row and editing
    // the found one.
    rs.seek(QStringLiteral("="), row.number);
    if (rs.noMatch()) {
        rs.addNew();
        rs.setField(QStringLiteral("番号"), row.number);
    } else {
        // The guard comes before edit(), so an exception from it leaves the stored row untouched.
        guard.beforeOverwrite();
        rs.edit();
    }
    writeFields(rs, row);
    rs.update();
    transaction.commit();
}

void insertClass(dao::Workspace& ws, dao::Database& db, const Placement& placement, ClassRow row)
{
    if (placement.kind == Placement::Kind::Refused)
        return;
    dao::Transaction transaction(ws);
    // The run moves first to free the number: with number 3 and bound 6, rows 3 to 5 become 4 to 6
    // and the new row takes 3.
    if (placement.kind == Placement::Kind::Renumber)
        shiftRunUp(db, kClasses, QStringLiteral("番号"), placement.number, placement.bound);
    dao::Recordset rs = db.openRecordset(kClasses, dao::RecordsetType::Table);
    rs.addNew();
    rs.setField(QStringLiteral("番号"), placement.number);
    row.number = placement.number;
    writeFields(rs, row);
    rs.update();
    transaction.commit();
}

bool deleteClass(dao::Workspace& ws, dao::Database& db, int number)
{
    dao::Transaction transaction(ws);
    db.execute(QStringLiteral("DELETE FROM クラス WHERE 番号 = ?"), {number});
    // Read while the DELETE is still the last statement run; a number that is not stored gives
    // false.
    const bool deleted = db.recordsAffected() > 0;
    transaction.commit();
    return deleted;
}

} // namespace setup
