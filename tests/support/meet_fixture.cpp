/*
 * Builds throwaway meet databases from the schema scripts and makes one of them the program's open
 * meet. MeetDatabase owns the temporary folder and the file, and OpenedMeet fills the swgene
 * globals for its lifetime. A test therefore creates the MeetDatabase first and lets it outlive
 * the OpenedMeet. Script errors become test failures without stopping the calling test.
 */
#include "meet_fixture.h"

#include "common/meet_database.h"
#include "common/swgene.h"
#include "platform/dao/workspace.h"
#include "tools/schema_script.h"

#include <gtest/gtest.h>

namespace testsupport {

QString schemaScript(const QString& fileName)
{
    return schema::readScriptFile(QStringLiteral(ZU_SOURCE_DIR "/data/schema/") + fileName);
}

bool buildFromSchema(const QString& path, const QString& schemaFile, const QString& extraSql)
{
    QString error = schema::buildDatabase(path, schemaScript(schemaFile));
    // The extra SQL runs only on a completely built schema, so the failure below reports the first
    // error.
    if (error.isEmpty() && !extraSql.isEmpty())
        error = schema::runScript(path, extraSql);
    if (error.isEmpty())
        return true;
    ADD_FAILURE() << "building " << path.toStdString() << " from " << schemaFile.toStdString() << ": "
                  << error.toStdString();
    return false;
}

MeetDatabase::MeetDatabase(const QString& extraSql)
    : m_dir(std::make_unique<QTemporaryDir>())
{
    m_path = m_dir->filePath(QStringLiteral("01/Swim.mdb"));
    buildMeetAt(m_path, extraSql);
}

bool MeetDatabase::exec(const QString& sql) const
{
    const QString error = schema::runScript(m_path, sql);
    if (error.isEmpty())
        return true;
    ADD_FAILURE() << "fixture SQL: " << error.toStdString();
    return false;
}

QVariant MeetDatabase::value(const QString& sql) const
{
    return schema::queryValue(m_path, sql);
}

QString MeetDatabase::folder() const
{
    return m_dir->filePath(QStringLiteral("01"));
}

namespace {

// Cached settings of one meet would otherwise be seen by the next, so this runs both before
// opening and after closing.
void clearMeetState()
{
    swgene::gSysd.fill(QVariant());
    swgene::gKirokuMeisho.fill(QString());
    swgene::gKirokuKana.fill(QString());
    swgene::gKirokuTaisho.fill(0);
    swgene::gErrMsg.clear();
    swgene::gTaishoMsg.clear();
    swgene::gTaishoNo = 0;
    swgene::gVerErrFlg = false;
}

} // namespace

OpenedMeet::OpenedMeet(const QString& path)
{
    clearMeetState();
    swgene::gWs = std::make_shared<dao::Workspace>();
    swgene::gDB = common::openMeetDatabase(*swgene::gWs, path);
}

OpenedMeet::~OpenedMeet()
{
    // The database is closed and released before the workspace it was opened in. The check covers
    // a handle that is already empty.
    if (swgene::gDB)
        swgene::gDB->close();
    swgene::gDB.reset();
    swgene::gWs.reset();
    clearMeetState();
}

} // namespace testsupport
