#include "meet_fixture.h"

#include "common/swgene.h"
#include "platform/dao/workspace.h"
#include "tools/schema_script.h"

#include <gtest/gtest.h>

namespace testsupport {

QString schemaScript(const QString& fileName)
{
    return schema::readScriptFile(QStringLiteral(ZU_SOURCE_DIR "/data/schema/") + fileName);
}

MeetDatabase::MeetDatabase(const QString& extraSql)
    : m_dir(std::make_unique<QTemporaryDir>())
{
    m_path = m_dir->filePath(QStringLiteral("01/Swim.mdb"));
    const QString error = schema::buildDatabase(m_path, schemaScript(QStringLiteral("swim.sql")));
    if (!error.isEmpty()) {
        ADD_FAILURE() << "building the meet database: " << error.toStdString();
        return;
    }
    if (!extraSql.isEmpty())
        exec(extraSql);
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
    swgene::gDB = swgene::gWs->openDatabase(path);
}

OpenedMeet::~OpenedMeet()
{
    if (swgene::gDB)
        swgene::gDB->close();
    swgene::gDB.reset();
    swgene::gWs.reset();
    clearMeetState();
}

} // namespace testsupport
