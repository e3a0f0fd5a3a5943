#pragma once
// Ends a certificate-program run inside a test: its windows closed, the meet, CRSYS.mdb and
// the workspace let go, and a fresh run begun for the next test.

#include "certificate/crs00.h"
#include "certificate/program.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/ui/form_registry.h"

inline void endCertificateRun()
{
    crs::closeMainWindow();
    ui::forms::unloadAll();
    if (swgene::gDB)
        swgene::gDB->close();
    swgene::gDB.reset();
    swgene::gPrintDB.reset();
    swgene::gWs.reset();
    crs::startProgramRun();
}

// The program folder's installation: CRSYS.ini naming the meet-data root.
inline bool writeCertificateIni(const QString& folder, const QString& root)
{
    QFile ini(folder + QStringLiteral("/CRSYS.ini"));
    return ini.open(QIODevice::WriteOnly)
           && ini.write((QStringLiteral("[D_B]\nDB_Path=") + root + u'\n').toUtf8()) > 0;
}
