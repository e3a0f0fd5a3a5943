#pragma once
// One statement run again and again with new values (a work table filled row by row): the
// values are bound as they are set, texts straight from UTF-8, so a long fill pays neither a
// value list nor a conversion per row.

#include "platform/dao/statement_handle.h"

#include <QByteArrayView>
#include <QString>
#include <QVariant>

#include <memory>

namespace dao {

namespace detail {
class BoundTextRoom;
}

class RowWriter {
public:
    RowWriter(RowWriter&&) noexcept;
    RowWriter& operator=(RowWriter&&) noexcept;
    ~RowWriter();

    // Values by 0-based parameter position; a parameter not set runs as null.
    void setText(int position, QByteArrayView utf8);
    void setInteger(int position, qint64 value);
    void setValue(int position, const QVariant& value);
    // Runs the statement with the values set, then forgets them.
    void run();

private:
    friend class Database;
    RowWriter(std::shared_ptr<detail::Connection> conn, const QString& sql);

    int parameter(int position) const;

    std::shared_ptr<detail::Connection> conn_;
    QString sql_; // as SQLite runs it: the statement goes back to the connection under it
    std::unique_ptr<detail::Statement> statement_; // its own, so no other use resets it
    int parameters_ = 0;
    // The UTF-8 of the row's texts, bound without SQLite's copy until the run clears them.
    std::unique_ptr<detail::BoundTextRoom> texts_;
};

} // namespace dao
