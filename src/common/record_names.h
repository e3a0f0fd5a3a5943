#pragma once
// The names of the twenty record kinds a result is compared with: slots 1-10 the general
// records, 11-20 the records of the event's class, loaded from `新記録名称` of the open
// meet into swgene::gKirokuMeisho (4 bytes), gKirokuKana (2 bytes) and gKirokuTaisho
// (school-level code).

// 0 when done, otherwise the database error number (no message); slots filled before a
// failure keep their new contents. A class of 0 or less leaves slots 11-20 blank.
int FNC_KirokuMeishoLoad(short classNo);
