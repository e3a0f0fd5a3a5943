#pragma once
// Program-wide state of the main program. Every screen and module reads and writes these
// directly for the whole run; nothing here is saved between runs. All start empty.

#include <QString>
#include <QVariant>

#include <array>
#include <memory>

namespace dao {
class Workspace;
class Database;
} // namespace dao

namespace swgene {

// 1. Databases, workspace and paths
inline std::shared_ptr<dao::Workspace> gWs;
inline std::shared_ptr<dao::Database> gDB;
inline std::shared_ptr<dao::Database> gPrintDB;
inline std::shared_ptr<dao::Database> gTempDB;
inline QString gSwimMdbPath;
inline QString gPrintMdbPath;
inline QString gPntPath;
inline bool gNetworkFlg = false;
inline QString gDBNo;
inline short gTaikaiNo = 0;
inline short gShokikaFlg = 0;
inline bool gVerErrFlg = false;

// 2. Error-report fields
inline QString gErrMsg;
inline QString gTaishoMsg;
inline short gTaishoNo = 0;
inline std::array<short, 11> gTrapErrNo{}; // slots 1..10 used, 0 = free
inline short gTrapErrFlg = 0;

// 3. Values of the settings file
inline bool gDenkoUse = false;
inline bool gStxEtx = false;
inline QString gDelimiter;
inline short gRankDisp = 0;
inline short gSelDen1 = 0;
inline short gSelDen2 = 0;
inline short gSelDen3 = 0;
inline short gKokutaiFlg = 0;
inline bool gLedUse = false;
inline short gLedType = 0;
inline bool gTvpc1Use = false;
inline bool gTvpc2Use = false;
inline QString gTvpc1Path;
inline QString gTvpc2Path;
inline bool gRemoteDisp1Use = false;
inline bool gRemoteDisp2Use = false;
inline QString gRemotePc1Path;
inline QString gRemotePc2Path;

// 4. Meet and event caches (index 0 unused where the bounds start at 1)
inline std::array<QVariant, 100> gSysd;       // 1..99
inline std::array<QString, 21> gKyogiInfo;    // 1..20
inline short gKyogiSetFlg = 0;
inline std::array<QString, 100> gClassRange;  // 1..99
inline std::array<QString, 21> gKirokuMeisho; // 0..20
inline std::array<QString, 21> gKirokuKana;   // 0..20
inline std::array<short, 21> gKirokuTaisho{}; // 0..20
inline std::array<short, 11> gYosenOpt{};     // 1..10

// 5. Hand-over flags between screens
inline bool gForm4MenuFlg = false;
inline short gSenshuNo = 0;
inline bool gSenshuPickFlg = false;
inline bool gForm50OpenFlg = false;
inline bool gKesshoHangumiFlg = false;
inline bool gAutoNextFlg = false;
inline QString gPendingFrame;
inline bool gPendingFlg = false;
inline short gPendingSel = 0;
inline short gOnlineTab = 0;

// 6. Scoreboard layout tables: [screen 0..1][item 0..100]
inline std::array<QString, 11> gDenPtn; // 1..10
inline std::array<std::array<short, 101>, 2> gDenFlg{};
inline std::array<std::array<QString, 101>, 2> gDenPos;
inline std::array<std::array<short, 101>, 2> gDenWidth{};
inline std::array<std::array<QString, 101>, 2> gDenText;

// 7. Team-point result selections
inline QString gPointClassCode;
inline short gPointClassNo = 0;
inline QString gPointSysCode;
inline QString gPointUnit;
inline QString gPointGroup;
inline QString gPointNameTitle;
inline QString gPointNoTitle;
inline short gPointRows1 = 0;
inline short gPointRows2 = 0;
inline short gPointRows3 = 0;

} // namespace swgene
