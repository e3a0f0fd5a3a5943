/*
 * Keeps the state of one program run in two flags and a single lock object, and leads the program
 * from an open meet back to meet selection. Ending the run only sets a mark and asks the event
 * loop to quit, so code still running has to consult programEnded.
 */
#include "certificate/program.h"

#include "certificate/crs00.h"
#include "certificate/crssel.h"
#include "common/db_error.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/form_registry.h"
#include "shell/single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace crs {

namespace {

bool g_ended = false;
bool g_holding = false; // this run holds the lock (a re-shown selection window takes it again)

shell::SingleInstance& instance()
{
    static shell::SingleInstance lock;
    return lock;
}

QString chooseWithDialog()
{
    return ui::chooseExistingFolder(nullptr, QStringLiteral("Databaseフォルダを選択してください"));
}

} // namespace

std::function<QString()> chooseFolder = chooseWithDialog;

void configureProgram()
{
    dberr::setAppTitle(QStringLiteral("賞状"));
    dberr::setVersionCheck(false);
}

QString instanceLockPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // The temporary folder stands in where the platform names no runtime folder.
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/zu-certificate-program.lock");
}

bool acquireInstance()
{
    // The lock is asked for only while not yet held, so a repeated call in the same run succeeds.
    if (!g_holding)
        g_holding = instance().acquire(instanceLockPath());
    return g_holding;
}

void startProgramRun()
{
    g_ended = false;
    g_holding = false;
    instance() = shell::SingleInstance{};
}

void endProgram()
{
    g_ended = true;
    QCoreApplication::exit(0);
}

bool programEnded() { return g_ended; }

bool showMeetSelection()
{
    auto& window = ui::forms::instance<CRSSEL>();
    if (!window.load())
        return false;
    window.showModeless();
    return true;
}

void backToMeetSelection()
{
    // Both databases are let go before the workspace, and all three before the windows close.
    if (swgene::gDB)
        swgene::gDB->close();
    swgene::gDB.reset();
    swgene::gPrintDB.reset();
    swgene::gWs.reset();
    closeMainWindow();
    showMeetSelection();
}

} // namespace crs
