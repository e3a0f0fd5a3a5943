#pragma once
// The work files of backups and restores: the restored database beside the meet's own, and
// the private folders (copies and archives of a meet) in the temporary folder. Each is named
// BupSwim-XXXXXX and claimed through the database layer's lock file beside it while its
// process works there, so that what a killed or crashed run left behind can be told from
// work in progress and removed.

#include <QString>

#include <memory>

namespace dao {
class PathClaim;
}

namespace shell {

class WorkPlace {
public:
    enum class Kind { File, Folder };

    // A new empty file "<folder>/BupSwim-XXXXXX.MDB", or a folder "<folder>/BupSwim-XXXXXX"
    // only this user may enter. When none can be made, isValid() is false and error() says why.
    WorkPlace(const QString& folder, Kind kind);
    // Removes the file or folder, then its lock file.
    ~WorkPlace();
    WorkPlace(const WorkPlace&) = delete;
    WorkPlace& operator=(const WorkPlace&) = delete;

    bool isValid() const { return claim_ != nullptr; }
    const QString& error() const { return error_; }
    const QString& path() const { return path_; }
    // A file inside a folder work place.
    QString filePath(const QString& name) const;
    // The file has taken another name: only the lock file is left to remove.
    void handOver() { handedOver_ = true; }

private:
    // 0, or the error number that kept the file or folder from being made.
    int make(const QString& path) const;

    Kind kind_;
    QString path_;
    QString error_;
    bool handedOver_ = false;
    std::unique_ptr<dao::PathClaim> claim_;
};

// Removes the work files and folders that no running process claims from a meet's folder
// and from the temporary folder.
void removeLeftovers(const QString& meetFolder);

} // namespace shell
