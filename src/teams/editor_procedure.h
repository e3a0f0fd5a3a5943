#pragma once
// The error handler the registers' writes run under: an editor of the shared convention
// that puts the default pointer back first and asks the overwrite question in the
// registers' own wording (its two sentences on two lines).

#include "common/db_procedure.h"
#include "platform/ui/desktop.h"

namespace teams {

inline DbProcedure editorProcedure(const QString& title)
{
    DbProcedure proc(title, DbProcedure::Kind::Editor);
    proc.setOnError([] { ui::resetPointer(); });
    proc.setWording(dberr::Wording::B);
    return proc;
}

} // namespace teams
