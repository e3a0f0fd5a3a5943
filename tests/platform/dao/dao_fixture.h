#pragma once
// A fresh database in a temporary folder for each test.

#include "platform/dao/dao_error.h"
#include "test_text.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

class DaoTest : public ::testing::Test {
protected:
    QString path(const QString& name = QStringLiteral("Swim.mdb")) const { return dir_.filePath(name); }

    std::shared_ptr<dao::Database> makeDatabase(const QString& script, const QString& name = QStringLiteral("Swim.mdb"))
    {
        auto db = dao::Database::create(path(name));
        db->executeScript(script);
        return db;
    }

    QTemporaryDir dir_;
};

// The engine number of the error `action` raises, 0 when none.
inline int errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const dao::DaoError& e) {
        return e.number();
    }
    return 0;
}

// Each way of beginning a level: on one database alone, or across the workspace's databases.
struct Begin {
    const char* name;
    std::function<dao::Transaction(dao::Workspace&, dao::Database&)> begin;
};
inline const Begin kBegins[] = {
    {"database", [](dao::Workspace&, dao::Database& db) { return dao::Transaction(db); }},
    {"workspace", [](dao::Workspace& ws, dao::Database&) { return dao::Transaction(ws); }},
};
