#pragma once
// FindFirst criteria texts of the engine ("番号 = 3", "キー LIKE ' 1*'",
// "記録区分番号 & 記録名称番号 = 01", two terms joined with AND), parsed once and
// evaluated against rows here, never pasted into SQL.

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace dao::detail {

struct Columns;

class Criteria {
public:
    // Throws 3075 on a text it cannot read, 3070 on an unknown field.
    Criteria(const QString& text, const Columns& columns);
    ~Criteria();
    Criteria(Criteria&&) noexcept;
    Criteria& operator=(Criteria&&) noexcept;

    bool matches(const std::vector<QVariant>& row) const;

    // The terms "field = literal" that every matching row satisfies (those joined to the
    // rest by AND at the top), for finding candidates through an index.
    struct Equality {
        int column;
        QVariant value;
    };
    std::vector<Equality> requiredEqualities() const;

    struct Node;

private:
    std::unique_ptr<Node> root_;
};

} // namespace dao::detail
