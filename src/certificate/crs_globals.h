#pragma once
// Program-wide state of the certificate program beyond what it shares with the main program
// (gWs, gDB, gPrintDB, gSysd, gTaikaiNo, gDBNo, gSwimMdbPath and the error fields live in
// swgene). All start empty.

#include <QString>

#include <array>

namespace crs {

// CRSYS.mdb in the program folder, as the start-up window opened it.
inline QString gCrsysPath;

// The meet list of the last listing: positions 1..gTaikaiCount; a position whose folder
// holds no meet database keeps what it held.
inline int gTaikaiCount = 0;
inline std::array<int, 100> gTaikaiNoList{};
inline std::array<QString, 100> gTaikaiNameList;

// The current layout number (0: the built-in default) and the decided layout's name.
inline short gSaveNo = 0;
inline QString gSaveName;

// The program's title, shown by boxes without a title of their own.
inline QString appTitle() { return QStringLiteral("賞状"); }

} // namespace crs
