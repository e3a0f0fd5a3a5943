#pragma once
// Writers of the starting rows of a meet's settings tables into the open meet
// (swgene::gDB), called in this order inside the caller's transaction on swgene::gWs when a
// meet's data are initialised. Each only adds rows (emptying the table is the caller's
// job), opens its table so that nobody else writes it meanwhile, and writes in a
// transaction level of its own: a writer that fails shows its box, leaves none of its
// rows and returns false, so the caller can roll back instead of finishing a half-written
// meet.

#include <QString>

// The `大会設定` row; a blank meet name becomes "(新規大会No." + the meet number + ")".
bool 大会設定初期値投入(bool bClass, const QString& sMeetName);

// The ten `レーンボックス` rows.
bool レーンボックス初期値投入();

// The `新記録名称` rows: ten general names, with classes one meet record per class 1-99.
// bGeneralOnly writes only the general list (category 0), for a run that emptied only it
// and kept the classes' names.
bool 新記録名称初期値投入(bool bClass, bool bGeneralOnly = false);

// The `SWPSYS` point-options row.
bool ポイントシステム設定初期値投入();
