#pragma once
// The program's meet database (swgene::gDB) closed and opened again at gSwimMdbPath,
// exclusively for a copy or restore, shared after it.

namespace transfer {

void reopenMeet(bool exclusive);

} // namespace transfer
