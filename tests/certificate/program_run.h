#pragma once
// Ends a certificate-program run inside a test: its windows closed, the meet, CRSYS.mdb and
// the workspace let go, and a fresh run begun for the next test.

#include "certificate/crs00.h"
#include "certificate/program.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/ui/form_registry.h"

#include <QCoreApplication>
#include <QTimer>

inline void endCertificateRun()
{
    crs::closeMainWindow();
    ui::forms::unloadAll();
    if (swgene::gDB)
        swgene::gDB->close();
    swgene::gDB.reset();
    swgene::gPrintDB.reset();
    swgene::gWs.reset();
    // The run's end asked Qt to leave its main loop while none ran; Qt keeps that until a loop
    // of its own has run, and would end the next test's first modal window at once.
    if (crs::programEnded()) {
        QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
    crs::startProgramRun();
}

// The program folder's installation: CRSYS.ini naming the meet-data root.
inline bool writeCertificateIni(const QString& folder, const QString& root)
{
    QFile ini(folder + QStringLiteral("/CRSYS.ini"));
    return ini.open(QIODevice::WriteOnly)
           && ini.write((QStringLiteral("[D_B]\nDB_Path=") + root + u'\n').toUtf8()) > 0;
}
