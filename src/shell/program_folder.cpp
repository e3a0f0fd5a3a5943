#include "shell/program_folder.h"

#include <QCoreApplication>

namespace shell {
namespace {

QString& chosenFolder()
{
    static QString folder;
    return folder;
}

} // namespace

QString programFolder()
{
    return chosenFolder().isEmpty() ? QCoreApplication::applicationDirPath() : chosenFolder();
}

void setProgramFolder(const QString& folder)
{
    chosenFolder() = folder;
}

} // namespace shell
