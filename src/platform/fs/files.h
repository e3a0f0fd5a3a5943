#pragma once
// Folder listing and file copy. A diskette or backup medium is a folder.

#include <QString>
#include <QStringList>

namespace fs {

// Names of the entries of folder (files and folders, without "." and ".."), in the order
// the file system returns them. Empty when the folder cannot be read.
QStringList folderEntries(const QString& folder);

// Names of the sub-folders of folder, in the order the file system returns them.
QStringList subFolders(const QString& folder);

// Copies a file. An existing target is replaced only when overwrite is true, and then
// atomically: a reader sees the old or the new file, never a half-written one.
bool copyFile(const QString& from, const QString& to, bool overwrite);

} // namespace fs
