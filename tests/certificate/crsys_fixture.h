#pragma once
// A CRSYS.mdb built from its schema in a temporary folder, opened through the program's
// workspace as gPrintDB for the fixture's lifetime.

#include "meet_fixture.h"

#include "certificate/crs_globals.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

class CrsysFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        path_ = dir_.path() + QStringLiteral("/CRSYS.mdb");
        ASSERT_TRUE(testsupport::buildFromSchema(path_, QStringLiteral("crsys.sql")));
        swgene::gWs = std::make_shared<dao::Workspace>();
        swgene::gPrintDB = swgene::gWs->openDatabase(path_);
        crs::gSaveNo = 0;
    }
    void TearDown() override
    {
        swgene::gPrintDB->close();
        swgene::gPrintDB.reset();
        swgene::gWs.reset();
    }
    dao::Database& db() { return *swgene::gPrintDB; }
    // A second connection, to see what was really stored.
    QVariant stored(const QString& sql) const
    {
        auto other = dao::Database::open(path_);
        const dao::Recordset rs = other->openRecordset(sql, dao::RecordsetType::Snapshot);
        return rs.eof() ? QVariant() : rs.field(0);
    }
    QTemporaryDir dir_;
    QString path_;
};
