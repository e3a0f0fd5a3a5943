#pragma once
// The rows of a recordset in memory, in blocks, so that adding a row anywhere and
// deleting the current one cost the size of a block rather than of the recordset: a
// table filled in descending key order, or emptied row by row while it is walked, stays
// linear in its size. Internal to the layer.

#include <QVariant>

#include <algorithm>
#include <utility>
#include <vector>

namespace dao::detail {

struct Row {
    qint64 id = 0;
    std::vector<QVariant> values;
    bool vanished = false; // found deleted by another user at Update
};

class RowStore {
public:
    qsizetype size() const { return size_; }
    // Changes whenever rows come, go or move (not when a row's values change).
    quint64 version() const { return version_; }
    bool empty() const { return size_ == 0; }
    // A recordset of one block (most of them) is indexed without a search: every field read
    // comes here.
    const Row& operator[](qsizetype at) const
    {
        return blocks_.size() == 1 && static_cast<size_t>(at) < blocks_[0].size() ? blocks_[0][static_cast<size_t>(at)]
                                                                                     : located(at);
    }
    Row& operator[](qsizetype at) { return const_cast<Row&>(std::as_const(*this)[at]); }

    void clear();
    void append(Row row);
    void insert(qsizetype at, Row row);
    void erase(qsizetype at);
    // The rows of `other` in place of these, as a change of every row.
    void replaceWith(RowStore&& other)
    {
        const quint64 next = std::max(version_, other.version_) + 1;
        *this = std::move(other);
        version_ = next;
    }
    // All rows in one vector and back (to sort them).
    std::vector<Row> takeAll();
    void assign(std::vector<Row> rows);

    // The first position whose row is not `before` (rows ordered so that `before` holds
    // for a prefix).
    template <typename Before> qsizetype partitionPoint(Before before) const
    {
        qsizetype low = 0;
        qsizetype high = size_;
        while (low < high) {
            const qsizetype middle = low + (high - low) / 2;
            if (before((*this)[middle]))
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    }

private:
    // The rows of one block. Rows taken from the front leave their slots before `head`
    // unused, so that emptying a recordset from its first row on moves no other row; a
    // row put near the front reuses such a slot or moves the rows before it.
    class Block {
    public:
        size_t size() const { return rows_.size() - head_; }
        bool empty() const { return size() == 0; }
        const Row& operator[](size_t at) const { return rows_[head_ + at]; }
        Row& operator[](size_t at) { return rows_[head_ + at]; }
        void reserve(size_t count) { rows_.reserve(count); }
        void pushBack(Row row) { rows_.push_back(std::move(row)); }
        void insert(size_t at, Row row);
        void erase(size_t at);
        // The rows from `at` on, taken out into a block of their own.
        Block split(size_t at);
        void moveInto(std::vector<Row>& all);
        static Block of(std::vector<Row> rows);

    private:
        std::vector<Row> rows_;
        size_t head_ = 0;
    };
    struct Place {
        size_t block;
        size_t offset;
    };
    Place locate(qsizetype at) const;
    const Row& located(qsizetype at) const;
    void restartFrom(size_t block);

    std::vector<Block> blocks_;
    std::vector<qsizetype> starts_; // position of each block's first row
    qsizetype size_ = 0;
    quint64 version_ = 0;
    mutable size_t lastBlock_ = 0; // the block locate() last found; checked before use
};

} // namespace dao::detail
