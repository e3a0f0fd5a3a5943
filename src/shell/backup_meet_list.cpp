/*
 * Builds the numbered entries from which the backup and restore windows choose a meet, and finds
 * where the meet databases lie. meetListEntries walks the numbers 1 to 99 below a root, and
 * meetName opens a database that exists to fetch its title. The root comes from FNC_MeetRoot,
 * which also sets the shared flag swgene::gNetworkFlg; currentRegistryPath reads that flag, so it
 * has to call FNC_MeetRoot first.
 */
#include "shell/backup_meet_list.h"

#include "common/profile.h"
#include "common/swgene.h"
#include "common/swim_ini.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "shell/meet_file.h"
#include "shell/process_registry.h"
#include "platform/ui/desktop.h"

#include <QFile>

namespace shell {
namespace {

// The meet's name, or empty when the database does not open.
std::optional<QString> meetName(const QString& path)
{
    try {
        auto db = dao::Database::open(path, false, true);
        auto rs = db->openRecordset(QStringLiteral("SELECT 大会名1 FROM 大会設定"), dao::RecordsetType::Snapshot);
        const QString name = rs.eof() ? QString() : rs.field(0).toString().trimmed();
        // A blank name becomes a placeholder, not an empty optional, because meetListEntries takes
        // an empty optional to mean unusable and would drop the meet from the backup list.
        return name.isEmpty() ? QStringLiteral("（大会名未登録）") : name;
    } catch (const dao::DaoError& e) {
        // A database without the settings table still opens.
        if (e.number() == 3078)
            return QStringLiteral("（大会名未登録）");
        return std::nullopt;
    }
}

} // namespace

QString meetItemText(short number, const QString& name)
{
    // Two digits and two blanks make a four-character prefix, which Form226::act cuts off with
    // mid(4) to get the name back.
    return QStringLiteral("%1  %2").arg(number, 2, 10, QLatin1Char('0')).arg(name);
}

QString FNC_MeetRoot()
{
    QString folder;
    const QString ini = FNC_SwimIniPath(folder);
    // Whatever is not STA, an empty value included, selects the network root.
    swgene::gNetworkFlg =
        GetProfileEx(ini, swim_ini::key::kPath, swim_ini::key::kSystemNow).trimmed().toUpper() != QStringLiteral("STA");
    QString root = swgene::gNetworkFlg
                       ? swim_ini::settingsPath(GetProfileEx2(ini, swim_ini::key::kPath, swim_ini::key::kDbPath))
                       : folder + QStringLiteral("/Database/");
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return root;
}

QString currentRegistryPath()
{
    const QString root = FNC_MeetRoot();
    return FNC_ProcMgrPath(FNC_ProcMgrDir(swgene::gNetworkFlg, root, programFolder()));
}

std::vector<MeetEntry> meetListEntries(const QString& root, bool all)
{
    std::vector<MeetEntry> entries;
    for (short n = 1; n <= 99; ++n) {
        const QString path = FNC_MeetMdbPath(root, n);
        std::optional<QString> name;
        if (!QFile::exists(path)) {
            if (all)
                name = QStringLiteral("(未使用）");
        } else {
            name = meetName(path);
            if (!name && all)
                name = QStringLiteral("(不具合データベース）");
        }
        if (name)
            entries.push_back({n, meetItemText(n, *name)});
        ui::processPendingEvents();
    }
    return entries;
}

} // namespace shell
