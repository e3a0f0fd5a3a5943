/*
 * Finds the settings files, reads and writes values in them and builds message texts. Reads and
 * writes pass the same two gates: a blank section or key stops the call with a message box, then
 * an empty file name is replaced by the per-user file. The two getters share one path and differ
 * in the formatter of their refusal text. The program folder can be overridden, which also moves
 * the default place of SWIM.INI.
 */
#include "common/profile.h"

#include "common/value_text.h"
#include "platform/fs/paths.h"
#include "platform/ini/profile_file.h"
#include "platform/ui/message_box.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString kRefusedTitle = QStringLiteral("パラメタ不正検出");
constexpr QChar kCr(u'\r');

bool refusedNames(const QString& section, const QString& key)
{
    // Trimmed for this test only: names with blanks around them are passed on as they are.
    return trimBlanks(section).isEmpty() || trimBlanks(key).isEmpty();
}

void showRefusal(const QString& text)
{
    ui::msgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Critical, kRefusedTitle);
}

QString profileFile(const QString& file)
{
    return file.isEmpty() ? userProfilePath() : file;
}

QString readChecked(const QString& file, const QString& section, const QString& key, const QString& refusal)
{
    if (refusedNames(section, key)) {
        showRefusal(refusal);
        return {};
    }
    return ini::readValue(profileFile(file), section, key);
}

} // namespace

namespace {

// Built on first use, so it can be called while other files' static objects are still being set
// up.
QString& chosenProgramFolder()
{
    static QString folder;
    return folder;
}

} // namespace

QString programFolder()
{
    if (!chosenProgramFolder().isEmpty())
        return chosenProgramFolder();
    // Qt knows the application's folder only once an application object exists.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

void setProgramFolder(const QString& folder) { chosenProgramFolder() = folder; }

QString FNC_SwimIniPath(QString& folder, const QString& programDir)
{
    folder = fs::normalizeSeparators(programDir);
    // The test for "/" needs the separators normalised first. One is removed: D:/swim/ gives the
    // folder D:/swim and the path D:/swim/SWIM.INI.
    if (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder + QStringLiteral("/SWIM.INI");
}

QString FNC_SwimIniPath(QString& folder)
{
    return FNC_SwimIniPath(folder, programFolder());
}

QString userProfilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/WIN.INI");
}

QString GetProfileEx(const QString& file, const QString& section, const QString& key)
{
    return readChecked(file, section, key,
                       FNC_FormatMsg(QStringLiteral("GetProfileEx(%,%,%)"), file, section, key));
}

QString GetProfileEx2(const QString& file, const QString& section, const QString& key)
{
    return readChecked(file, section, key,
                       FNC_FormatMsg3(QStringLiteral("GetProfileEx2(%,%,%)"), file, section, key));
}

bool SetProfileEx(const QString& file, const QString& section, const QString& key, const QString& value)
{
    if (refusedNames(section, key)) {
        showRefusal(FNC_FormatMsg(QStringLiteral("SetProfileEx(%,%,%,%)"), file, section, key, value));
        return false;
    }
    // Only the per-user folder is created here; for a named file no folder is made.
    if (file.isEmpty())
        QDir().mkpath(QFileInfo(userProfilePath()).absolutePath());
    if (ini::writeValue(profileFile(file), section, key, value))
        return true;
    const QString shown = file.isEmpty() ? QStringLiteral("WIN.INI") : file;
    ui::msgBox(shown + QStringLiteral("に書き込みエラーが発生しました。"), ui::MsgButtons::Ok, ui::MsgIcon::Critical,
               QStringLiteral("SetProfileEx()"));
    return false;
}

QString FNC_FormatMsg(const QString& pattern, const QString& a1, const QString& a2, const QString& a3,
                      const QString& a4, const QString& a5)
{
    const QString args[] = {a1, a2, a3, a4, a5};
    const QString p = trimBlanks(pattern);
    QString out;
    int next = 0;
    for (qsizetype i = 0; i < p.size(); ++i) {
        if (p[i] == QLatin1Char('%')) {
            if (next < 5)
                out += trimBlanks(args[next]);
            // Counts past five too, so a sixth % is dropped from the text. Arguments are not
            // scanned again: a % or $ inside one stays as it is.
            ++next;
        } else if (p[i] == QLatin1Char('$')) {
            if (i + 1 < p.size() && p[i + 1] == QLatin1Char('$')) {
                out += QLatin1Char('$');
                // Skips the second sign of the pair: $$$ gives one $ and then a CR.
                ++i;
            } else {
                out += kCr;
            }
        } else {
            out += p[i];
        }
    }
    return trimBlanks(out);
}

QString FNC_FormatMsg3(const QString& pattern, const QString& a1, const QString& a2, const QString& a3)
{
    const QString args[] = {a1, a2, a3};
    QString out;
    int next = 0;
    for (const QChar ch : pattern) {
        if (ch == QLatin1Char('%')) {
            if (next < 3)
                out += args[next];
            ++next;
        } else {
            // No pairs here: $$ gives two CRs.
            out += ch == QLatin1Char('$') ? kCr : ch;
        }
    }
    return out;
}
