#pragma once
// Saving a heat's results: one transaction reads the heat's rows again and writes every
// lane in use only when each row still holds what this screen last read or wrote (record
// marks included; a lane not changed here keeps the record marks stored). A row stored
// otherwise ends the transaction with nothing written; the lanes are then settled with the
// operator against what is stored (lane_reconcile.h) and the transaction runs again, so that
// a save is stored whole or not at all and never over a row it did not compare.
#include "results/heat_load.h"
#include "results/lane_reconcile.h"
#include "results/lane_result.h"

#include <QString>

namespace results {

// Saves lanes fromLane to toLane of the heat, each lane in use found among the heat's rows or
// added. Errors are shown under `caption` (another terminal holding the rows: the refusal).
// True when every lane due was written; false after an error or No to the overwrite question,
// the lane model keeping what was typed. `check`, when given, receives the lanes that took
// what is stored, or that the heat was removed elsewhere (told to the operator).
bool SUB_KirokuKakuno(HeatSession& session, int fromLane, int toLane, const QString& caption,
                      SaveCheck* check = nullptr);

} // namespace results
