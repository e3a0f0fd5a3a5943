#pragma once
// Reading SWIM.INI for the shell's two readers, the start-up window and the meet selection
// window: the program-wide variables, the lines of the system information window and the
// meet-data root and template they work out.

#include <QString>

#include <optional>

namespace shell {

class SysInfo;

enum class SettingsReader { Startup, MeetSelection };

struct ShellSettings {
    QString programFolder; // without a trailing separator
    QString meetRoot;      // ends with a separator
    QString templatePath;
    std::optional<QString> fatalReason; // "(ﾒｲﾝﾃﾞｨﾚｸﾄﾘ識別不能)" or "(ﾏｽﾀｰDBﾃﾞｨﾚｸﾄﾘ識別不能)"
};

ShellSettings readShellSettings(SettingsReader reader, const QString& programFolder,
                                SysInfo& info);

} // namespace shell
