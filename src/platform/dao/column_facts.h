#pragma once
// A fact of each column (a recordset's described columns, an index's key columns), fixed once
// the columns are found: shared by the copies, which every table open and every index chosen
// takes over, rather than copied into each. Internal to the layer.

#include <cstddef>
#include <memory>
#include <vector>

namespace dao::detail {

template <typename Fact> class ColumnFacts {
public:
    Fact operator[](std::size_t column) const { return (*facts_)[column]; }
    // While the columns are found; a copy taken before keeps the facts it had.
    void push_back(Fact fact)
    {
        if (!facts_ || facts_.use_count() > 1)
            facts_ = std::make_shared<std::vector<Fact>>(facts_ ? *facts_ : std::vector<Fact>{});
        facts_->push_back(fact);
    }

private:
    std::shared_ptr<std::vector<Fact>> facts_;
};

} // namespace dao::detail
