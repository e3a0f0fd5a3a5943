/*
 * Loads the installation settings into the swgene globals and hands the folder paths back in a
 * Settings value. Paths come first: on a fatal reason read returns at once, with gNetworkFlg
 * already set but gPntPath and the output settings untouched, so callers must test ok() before
 * relying on the rest. The scoreboard, the LED board and the four terminals follow, each reading
 * its switch before the keys that depend on it.
 */
#include "common/swim_ini.h"

#include "common/conversion.h"
#include "common/profile.h"
#include "common/swgene.h"
#include "common/value_text.h"
#include "platform/fs/paths.h"
#include "platform/sjis/width_conversion.h"

namespace swim_ini {
namespace {

// Holds only the file path; each call looks its key up again through GetProfileEx, so no value is
// kept between calls.
class IniReader {
public:
    explicit IniReader(QString file) : file_(std::move(file)) {}
    QString text(const QString& section, const QString& name) const { return GetProfileEx(file_, section, name); }
    bool on(const QString& section, const QString& name) const { return isSwitchOn(text(section, name)); }
    short number(const QString& section, const QString& name) const { return FNC_StrToInt(text(section, name)); }
    QString path(const QString& section, const QString& name) const { return settingsPath(text(section, name)); }

private:
    QString file_;
};

// [Path]: mode and the three folders. Returns false at a fatal reason.
bool readPaths(const IniReader& ini, const QString& folder, Settings& s)
{
    // Only STA, in either letter case, selects standalone mode; an empty or misspelt value means
    // network mode, which then demands both paths below.
    s.network = trimBlanks(ini.text(key::kPath, key::kSystemNow)).toUpper() != QLatin1String("STA");
    swgene::gNetworkFlg = s.network;
    if (s.network) {
        s.meetRoot = ini.path(key::kPath, key::kDbPath);
        if (trimBlanks(s.meetRoot).isEmpty()) {
            s.fatalReason = kNoMainDirectory;
            return false;
        }
        s.templatePath = ini.path(key::kPath, key::kDbMasterPath);
        if (trimBlanks(s.templatePath).isEmpty()) {
            s.fatalReason = kNoMasterDatabase;
            return false;
        }
    } else {
        // The closing slash matters, because the template name and the meet folder numbers are
        // appended without a separator.
        s.meetRoot = folder + QStringLiteral("/Database/");
        s.templatePath = s.meetRoot + QStringLiteral("Swim.mdb");
    }
    const QString report = ini.path(key::kPath, key::kPntPath);
    s.reportFolder = report.isEmpty() ? folder + u'/' : report;
    swgene::gPntPath = s.reportFolder;
    return true;
}

void readScoreboard(const IniReader& ini, Reader reader)
{
    swgene::gDenkoUse = ini.on(key::kDenko, key::kDenkoUse);
    if (!swgene::gDenkoUse)
        return;
    swgene::gStxEtx = ini.on(key::kDenko, key::kStxEtx);
    const QString delimiter = sjis::toHalfWidth(ini.text(key::kDenko, key::kDelimiter)).toUpper();
    // An empty entry falls back to DC1, so the delimiter is never empty while the scoreboard is
    // on.
    swgene::gDelimiter = delimiter.isEmpty() ? QStringLiteral("DC1") : delimiter;
    if (reader == Reader::StartUp) {
        swgene::gSelDen1 = ini.number(key::kDenko, key::kSelDen1);
        swgene::gSelDen2 = ini.number(key::kDenko, key::kSelDen2);
        swgene::gSelDen3 = ini.number(key::kDenko, key::kSelDen3);
    } else {
        // A count outside 1 to 10 becomes 10: 0 and 11 both give 10, while 3 stays 3.
        const short rows = ini.number(key::kDenko, key::kRankDisp);
        swgene::gRankDisp = rows >= 1 && rows <= 10 ? rows : 10;
    }
}

// One output with its switch and, when on, the folder of its command file.
void readTerminal(const IniReader& ini, const QString& section, const QString& useKey, const QString& pathKey,
                  bool& use, QString& path)
{
    // Both references are bound to globals, so a terminal switched off can still show an older
    // folder; test the switch before using the path.
    use = ini.on(section, useKey);
    if (use)
        path = ini.path(section, pathKey);
}

} // namespace

// Full-width and lower-case spellings count as on; 1, ON or an empty value is off.
bool isSwitchOn(const QString& value)
{
    return sjis::toHalfWidth(value).toUpper() == QLatin1String("YES");
}

QString settingsPath(const QString& value)
{
    return fs::normalizeSeparators(value);
}

Settings read(Reader reader, const QString& programDir)
{
    QString folder;
    // This call has to precede readPaths, which builds the standalone paths and the default report
    // folder from folder.
    const IniReader ini(FNC_SwimIniPath(folder, programDir));
    Settings s;
    if (!readPaths(ini, folder, s))
        return s;
    readScoreboard(ini, reader);
    swgene::gLedUse = ini.on(key::kLed, key::kLedUse);
    if (swgene::gLedUse)
        swgene::gLedType = ini.number(key::kLed, key::kLedType);
    readTerminal(ini, key::kOrca1, key::kTvpc1Use, key::kTvpc1Path, swgene::gTvpc1Use, swgene::gTvpc1Path);
    readTerminal(ini, key::kOrca2, key::kTvpc2Use, key::kTvpc2Path, swgene::gTvpc2Use, swgene::gTvpc2Path);
    readTerminal(ini, key::kExtra1, key::kRemoteDisp1Use, key::kRemotePc1Path, swgene::gRemoteDisp1Use,
                 swgene::gRemotePc1Path);
    readTerminal(ini, key::kExtra2, key::kRemoteDisp2Use, key::kRemotePc2Path, swgene::gRemoteDisp2Use,
                 swgene::gRemotePc2Path);
    // Kokutai_Flg sits in the scoreboard section but is read here, because readScoreboard returns
    // early when the scoreboard is off and would skip it.
    if (reader == Reader::StartUp)
        swgene::gKokutaiFlg = ini.number(key::kDenko, key::kKokutaiFlg);
    return s;
}

Settings read(Reader reader)
{
    return read(reader, programFolder());
}

} // namespace swim_ini
