#pragma once
// The installation settings in SWIM.INI: mode, meet-data root, template database, report
// folder and the scoreboard, LED-board and display-terminal outputs, read into the
// program-wide variables.

#include <QString>

namespace swim_ini {

// Sections and keys of SWIM.INI.
namespace key {
inline const QString kPath = QStringLiteral("Path");
inline const QString kSystemNow = QStringLiteral("SystemNow");
inline const QString kDbPath = QStringLiteral("DB_Path");
inline const QString kDbMasterPath = QStringLiteral("DB_MasterPath");
inline const QString kPntPath = QStringLiteral("Pnt_Path");
inline const QString kDenko = QStringLiteral("Denko");
inline const QString kDenkoUse = QStringLiteral("Denko_Use");
inline const QString kStxEtx = QStringLiteral("Stx_Etx");
inline const QString kDelimiter = QStringLiteral("Delimiter");
inline const QString kRankDisp = QStringLiteral("Rank_Disp");
inline const QString kSelDen1 = QStringLiteral("Sel_Den1");
inline const QString kSelDen2 = QStringLiteral("Sel_Den2");
inline const QString kSelDen3 = QStringLiteral("Sel_Den3");
inline const QString kKokutaiFlg = QStringLiteral("Kokutai_Flg");
inline const QString kDenkoMode = QStringLiteral("DenkoMode");
inline const QString kDenkoPort = QStringLiteral("DenkoPort");
inline const QString kPortSettings = QStringLiteral("PortSettings");
inline const QString kDenkoPara1 = QStringLiteral("DenkoPara1");
inline const QString kDenkoPara2 = QStringLiteral("DenkoPara2");
inline const QString kLed = QStringLiteral("LED");
inline const QString kLedUse = QStringLiteral("LED_Use");
inline const QString kLedType = QStringLiteral("LED_Type");
inline const QString kOrca1 = QStringLiteral("Orca1");
inline const QString kTvpc1Use = QStringLiteral("TVPC1_Use");
inline const QString kTvpc1Path = QStringLiteral("TVPC1_Path");
inline const QString kOrca2 = QStringLiteral("Orca2");
inline const QString kTvpc2Use = QStringLiteral("TVPC2_Use");
inline const QString kTvpc2Path = QStringLiteral("TVPC2_Path");
inline const QString kExtra1 = QStringLiteral("Extra1");
inline const QString kRemoteDisp1Use = QStringLiteral("Remote_Disp1_Use");
inline const QString kRemotePc1Path = QStringLiteral("Remote_PC1_Path");
inline const QString kExtra2 = QStringLiteral("Extra2");
inline const QString kRemoteDisp2Use = QStringLiteral("Remote_Disp2_Use");
inline const QString kRemotePc2Path = QStringLiteral("Remote_PC2_Path");
inline const QString kParalympics = QStringLiteral("Paralympics");
inline const QString kModeFlg = QStringLiteral("Mode_Flg");
inline const QString kUseFlg = QStringLiteral("Use_Flg");
} // namespace key

// Fatal reasons: a network installation without its meet-data root or template.
inline const QString kNoMainDirectory = QStringLiteral("(ﾒｲﾝﾃﾞｨﾚｸﾄﾘ識別不能)");
inline const QString kNoMasterDatabase = QStringLiteral("(ﾏｽﾀｰDBﾃﾞｨﾚｸﾄﾘ識別不能)");

// The two windows that read the file differ in a few keys: the start-up window reads
// Sel_Den1..3 and Kokutai_Flg, the meet selection window Rank_Disp.
enum class Reader { StartUp, MeetSelection };

struct Settings {
    bool network = true;
    QString meetRoot;     // meet folders "01".."99" are appended directly
    QString templatePath; // the database a new meet is copied from
    QString reportFolder; // gPntPath: template names are appended directly
    QString fatalReason;  // empty when the settings are usable; reading stopped there
    bool ok() const { return fatalReason.isEmpty(); }
};

// Reads SWIM.INI of the program folder into the program-wide variables (in the file's
// reading order, so a fatal reason leaves the later ones untouched) and returns the paths.
// Keys that depend on an output switched off keep their previous values.
Settings read(Reader reader, const QString& programDir);
Settings read(Reader reader);

// A switch value is on when, in half-width upper case, it reads "YES".
bool isSwitchOn(const QString& value);

// "/" for every "\" of a path written in the settings.
QString settingsPath(const QString& value);

} // namespace swim_ini
