#pragma once
// Paths as the settings and the operators write them: Windows "\" separators are accepted
// and become "/"; an existing file may be named in another letter case ("Swim.mdb" found
// as "swim.mdb").

#include <QString>

#include <optional>

namespace fs {

// The path with every "\" turned into "/".
QString normalizeSeparators(const QString& path);

// The path of the existing file or folder that matches path when each component is
// compared without regard to case (an exact match is preferred); nullopt when none does.
std::optional<QString> findExisting(const QString& path);

// findExisting, or the normalised path itself when nothing matches (for a file that is
// about to be created).
QString resolvePath(const QString& path);

} // namespace fs
