/*
 * Looks a setting up in a fixed table of section and key pairs; both must match in the same row,
 * so DB_Path under Orca1 is no folder.
 */
#include "platform/ini/folder_settings.h"

#include <algorithm>

namespace ini {

namespace {

struct FolderSetting {
    QStringView section;
    QStringView key;
};

constexpr FolderSetting kFolders[] = {
    {u"Path", u"DB_Path"},          {u"Path", u"Pnt_Path"},          {u"Orca1", u"TVPC1_Path"},
    {u"Orca2", u"TVPC2_Path"},      {u"Extra1", u"Remote_PC1_Path"}, {u"Extra2", u"Remote_PC2_Path"},
    {u"D_B", u"DB_Path"},
};

bool sameName(QStringView a, QStringView b)
{
    // Only the caller's name is trimmed, so the table's own names must stand without blanks.
    return a.trimmed().compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

bool namesFolder(QStringView section, QStringView key)
{
    return std::any_of(std::begin(kFolders), std::end(kFolders),
                       [&](const FolderSetting& f) { return sameName(section, f.section) && sameName(key, f.key); });
}

} // namespace ini
