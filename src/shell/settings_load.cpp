#include "shell/settings_load.h"

#include "common/swgene.h"
#include "shell/sys_info.h"

#include <QSettings>

namespace shell {
namespace {

// One value of SWIM.INI; a missing file or key reads as empty.
class Profile {
public:
    explicit Profile(const QString& path)
        : settings_(path, QSettings::IniFormat)
    {
    }
    QString get(const char* section, const char* key) const
    {
        return settings_.value(QString::fromUtf8(section) + QLatin1Char('/') + QString::fromUtf8(key))
            .toString()
            .trimmed();
    }
    bool on(const char* section, const char* key) const
    {
        return halfUpper(get(section, key)) == QStringLiteral("YES");
    }
    short number(const char* section, const char* key) const
    {
        QString text = get(section, key);
        text = text.left(text.indexOf(QLatin1Char(':')) < 0 ? text.size() : text.indexOf(QLatin1Char(':')));
        text = text.left(text.indexOf(QLatin1Char('.')) < 0 ? text.size() : text.indexOf(QLatin1Char('.')));
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        return ok && value >= -32768 && value <= 32767 ? static_cast<short>(value) : 0;
    }
    static QString halfUpper(const QString& text)
    {
        return text.normalized(QString::NormalizationForm_KC).toUpper();
    }

private:
    QSettings settings_;
};

QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// A use switch with its path key: on sets the path and shows it, off blanks the line.
void readTerminal(const Profile& ini, SysInfo& info, int line, const char* section,
                  const char* useKey, const char* pathKey, bool& use, QString& path)
{
    use = ini.on(section, useKey);
    if (use) {
        path = ini.get(section, pathKey);
        info.setLine(line, path);
    } else {
        info.blankLine(line);
    }
}

} // namespace

ShellSettings readShellSettings(SettingsReader reader, const QString& programFolder, SysInfo& info)
{
    using namespace swgene;
    ShellSettings out;
    out.programFolder = programFolder;
    const Profile ini(programFolder + QStringLiteral("/SWIM.INI"));
    gNetworkFlg = ini.get("Path", "SystemNow").toUpper() != QStringLiteral("STA");
    info.setLine(1, gNetworkFlg ? QStringLiteral("ﾈｯﾄﾜｰｸ") : QStringLiteral("ｽﾀﾝﾄﾞｱﾛﾝ"));
    if (gNetworkFlg) {
        out.meetRoot = ini.get("Path", "DB_Path").replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (out.meetRoot.isEmpty()) {
            out.fatalReason = QStringLiteral("(ﾒｲﾝﾃﾞｨﾚｸﾄﾘ識別不能)");
            return out;
        }
        info.setLine(2, out.meetRoot);
        out.templatePath = ini.get("Path", "DB_MasterPath").replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (out.templatePath.isEmpty()) {
            out.fatalReason = QStringLiteral("(ﾏｽﾀｰDBﾃﾞｨﾚｸﾄﾘ識別不能)");
            return out;
        }
    } else {
        out.meetRoot = programFolder + QStringLiteral("/Database/");
        out.templatePath = out.meetRoot + QStringLiteral("Swim.mdb");
        info.setLine(2, out.meetRoot);
    }
    info.setLine(3, out.templatePath);
    const QString pnt = ini.get("Path", "Pnt_Path");
    gPntPath = pnt.isEmpty() ? programFolder + QLatin1Char('/') : pnt;
    info.setLine(4, gPntPath);

    gDenkoUse = ini.on("Denko", "Denko_Use");
    if (gDenkoUse) {
        info.setLine(5, boolText(true));
        gStxEtx = ini.on("Denko", "Stx_Etx");
        gDelimiter = Profile::halfUpper(ini.get("Denko", "Delimiter"));
        if (gDelimiter.isEmpty())
            gDelimiter = QStringLiteral("DC1");
        QString link = QStringLiteral("(1)Ack､Nakあり:") + boolText(gStxEtx)
                       + QStringLiteral(" (2)ﾃﾞﾘﾐﾀ:") + gDelimiter;
        if (reader == SettingsReader::Startup) {
            gSelDen1 = ini.number("Denko", "Sel_Den1");
            gSelDen2 = ini.number("Denko", "Sel_Den2");
            gSelDen3 = ini.number("Denko", "Sel_Den3");
        } else {
            gRankDisp = ini.number("Denko", "Rank_Disp");
            if (gRankDisp < 1 || gRankDisp > 10)
                gRankDisp = 10;
            link += QStringLiteral(" (3)Rank表示行数:") + QString::number(gRankDisp);
        }
        info.setLine(6, link);
    } else {
        info.blankLine(5);
        info.blankLine(6);
    }
    gLedUse = ini.on("LED", "LED_Use");
    if (gLedUse) {
        info.setLine(7, boolText(true));
        gLedType = ini.number("LED", "LED_Type");
        info.setLine(8, QStringLiteral("ﾀｲﾌﾟ") + QString::number(gLedType));
    } else {
        info.blankLine(7);
        info.blankLine(8);
    }
    readTerminal(ini, info, 9, "Orca1", "TVPC1_Use", "TVPC1_Path", gTvpc1Use, gTvpc1Path);
    readTerminal(ini, info, 10, "Orca2", "TVPC2_Use", "TVPC2_Path", gTvpc2Use, gTvpc2Path);
    readTerminal(ini, info, 11, "Extra1", "Remote_Disp1_Use", "Remote_PC1_Path", gRemoteDisp1Use,
                 gRemotePc1Path);
    readTerminal(ini, info, 12, "Extra2", "Remote_Disp2_Use", "Remote_PC2_Path", gRemoteDisp2Use,
                 gRemotePc2Path);
    if (reader == SettingsReader::Startup)
        gKokutaiFlg = ini.number("Denko", "Kokutai_Flg");
    return out;
}

} // namespace shell
