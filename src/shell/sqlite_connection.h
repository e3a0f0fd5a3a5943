#pragma once
// A plain SQLite connection for the shell's file-level work on meet and registry
// databases (registry table lock, snapshot copies, compaction, test opens).

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

struct sqlite3;

namespace shell {

class SqliteConnection {
public:
    enum class Mode { ReadOnly, ReadWrite };

    // Opens an existing database file; never creates one. Waits for no lock.
    SqliteConnection(const QString& path, Mode mode);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    // Text of the last failure (open or statement).
    const QString& error() const { return error_; }
    // True when the last failure was another connection's lock.
    bool busy() const { return busy_; }

    // Runs one statement with positional parameters; false on failure.
    bool exec(const QString& sql, const std::vector<QVariant>& params = {});
    // First row of a query as values, empty optional when there is no row or it failed.
    std::optional<std::vector<QVariant>> firstRow(const QString& sql, const std::vector<QVariant>& params = {});

private:
    bool fail(int code);

    sqlite3* db_ = nullptr;
    QString error_;
    bool busy_ = false;
};

} // namespace shell
