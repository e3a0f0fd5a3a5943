/*
 * Passes both calls to the global-namespace functions; the leading :: prevents self-recursion.
 */
#include "shell/program_folder.h"

#include "common/profile.h"

namespace shell {

QString programFolder() { return ::programFolder(); }

void setProgramFolder(const QString& folder) { ::setProgramFolder(folder); }

} // namespace shell
