/*
 * Reads the settings file for one of two readers and shows the outcome in the twelve lines of the
 * system information window. swim_ini::read has to run first, since the lines are built from the
 * program-wide swgene variables. A fatal reason ends the work early: the caller gets it along with
 * the paths, and the window keeps its former lines.
 */
#include "shell/settings_load.h"

#include "common/swgene.h"
#include "common/swim_ini.h"
#include "shell/sys_info.h"

namespace shell {
namespace {

QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// Blanking an unused output also removes what an earlier read had written there.
void lineOrBlank(SysInfo& info, int line, bool use, const QString& text)
{
    if (use)
        info.setLine(line, text);
    else
        info.blankLine(line);
}

} // namespace

ShellSettings readShellSettings(SettingsReader reader, const QString& programFolder, SysInfo& info)
{
    using namespace swgene;
    const swim_ini::Settings read = swim_ini::read(
        reader == SettingsReader::Startup ? swim_ini::Reader::StartUp : swim_ini::Reader::MeetSelection,
        programFolder);
    ShellSettings out;
    out.programFolder = programFolder;
    out.meetRoot = read.meetRoot;
    out.templatePath = read.templatePath;
    if (!read.ok()) {
        out.fatalReason = read.fatalReason;
        return out;
    }
    info.setLine(1, gNetworkFlg ? QStringLiteral("ﾈｯﾄﾜｰｸ") : QStringLiteral("ｽﾀﾝﾄﾞｱﾛﾝ"));
    info.setLine(2, out.meetRoot);
    info.setLine(3, out.templatePath);
    info.setLine(4, gPntPath);
    // With gStxEtx true and a comma as delimiter this reads "(1)Ack､Nakあり:True (2)ﾃﾞﾘﾐﾀ:,".
    QString link = QStringLiteral("(1)Ack､Nakあり:") + boolText(gStxEtx) + QStringLiteral(" (2)ﾃﾞﾘﾐﾀ:")
                   + gDelimiter;
    if (reader == SettingsReader::MeetSelection)
        link += QStringLiteral(" (3)Rank表示行数:") + QString::number(gRankDisp);
    // The constant true is enough, as the unused case blanks the line instead of showing "False".
    lineOrBlank(info, 5, gDenkoUse, boolText(true));
    lineOrBlank(info, 6, gDenkoUse, link);
    lineOrBlank(info, 7, gLedUse, boolText(true));
    lineOrBlank(info, 8, gLedUse, QStringLiteral("ﾀｲﾌﾟ") + QString::number(gLedType));
    lineOrBlank(info, 9, gTvpc1Use, gTvpc1Path);
    lineOrBlank(info, 10, gTvpc2Use, gTvpc2Path);
    lineOrBlank(info, 11, gRemoteDisp1Use, gRemotePc1Path);
    lineOrBlank(info, 12, gRemoteDisp2Use, gRemotePc2Path);
    return out;
}

} // namespace shell
