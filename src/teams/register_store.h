#pragma once
// Reading and writing the two name registers, affiliations (所属) and organisations
// (団体): number, name, reading. Each write that changes more than one row runs in one
// transaction; database errors are thrown (dao::DaoError) for the screen to answer.

#include "teams/placement_rules.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace common {
class UnreadOverwrite;
} // namespace common

namespace dao {
class Database;
class Workspace;
} // namespace dao

namespace teams {

struct RegisterTable {
    QString table;
    QString key;
    QString name;
    QString reading;
    // Queries for rows elsewhere that hold a number from ?1 up to below ?2.
    std::vector<QString> references;
};
const RegisterTable& affiliationTable();
const RegisterTable& organisationTable();

struct RegisterRow {
    int number = 0;
    QVariant name;
    QVariant reading;
};

std::vector<RegisterRow> readRegister(dao::Database& db, const RegisterTable& table);
std::optional<RegisterRow> readRegisterRow(dao::Database& db, const RegisterTable& table, int number);

// Adds the row or overwrites the stored one of its number, in one transaction. A stored row
// passes the screen's guard first: one the screen could not read is asked about (3197).
void saveRegisterRow(dao::Workspace& ws, dao::Database& db, const RegisterTable& table, const RegisterRow& row,
                     common::UnreadOverwrite& guard);

// Moves the placement's run up by one (highest first) and adds the row under the
// placement's number, in one transaction. A refused placement writes nothing.
void placeRegisterRow(dao::Workspace& ws, dao::Database& db, const RegisterTable& table, const Placement& placement,
                      const QVariant& name, const QVariant& reading);

// Deletes the row of that number only; false when there is none.
bool deleteRegisterRow(dao::Workspace& ws, dao::Database& db, const RegisterTable& table, int number);

// Whether any row elsewhere refers to a number the placement moves (their numbers stay).
bool placementMovesReferences(dao::Database& db, const std::vector<QString>& references, const Placement& placement);

// Rows of `table` whose `column` holds such a number.
QString columnReference(const QString& table, const QString& column);

// The question asked first when it does.
QString movedReferencesQuestion();

} // namespace teams
