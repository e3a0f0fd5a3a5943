#pragma once
// The meet-settings cache: copies the settings row, the lane boxes and (on request) the
// point options of the open meet (swgene::gDB) into swgene::gSysd, so that screens read
// them without touching the database.

// Loads elements 1-17, 20-25, 30 (大会設定), 34-35 (レーンボックス) and, when nMode is 1,
// 42-47 (SWPSYS). A failure shows its box under "Ｓｙｓｄ取得"; the elements loaded before
// it keep their new values, the rest their old ones. The caller is not told.
void Ｓｙｓｄ取得(short nMode);
