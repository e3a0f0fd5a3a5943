#include "platform/dao/recordset_rows.h"

#include <algorithm>
#include <iterator>

namespace dao::detail {
namespace {

constexpr size_t kBlockRows = 512;
// Most recordsets hold a few rows: the first block starts small and grows.
constexpr size_t kFirstRows = 16;
// The unused slots opened at once before a block's first row; fewer than a block's rows, so
// that they stay within what taking rows from the front may leave.
constexpr size_t kFrontRoom = kBlockRows / 4;

} // namespace

void RowStore::Block::insert(size_t at, Row row)
{
    // Rows put near the front of a full block one after another (a table filled in descending
    // key order) would each move the whole block: room is opened before its first row once,
    // for the next ones to take.
    if (head_ == 0 && at <= size() / 2 && size() >= kFrontRoom) {
        rows_.insert(rows_.begin(), kFrontRoom, Row{});
        head_ = kFrontRoom;
    }
    if (head_ > 0 && at <= size() / 2) {
        --head_;
        const auto first = rows_.begin() + static_cast<std::ptrdiff_t>(head_);
        std::move(first + 1, first + 1 + static_cast<std::ptrdiff_t>(at), first);
        rows_[head_ + at] = std::move(row);
        return;
    }
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(head_ + at), std::move(row));
}

void RowStore::Block::erase(size_t at)
{
    if (at >= size() / 2) {
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(head_ + at));
        return;
    }
    const auto first = rows_.begin() + static_cast<std::ptrdiff_t>(head_);
    std::move_backward(first, first + static_cast<std::ptrdiff_t>(at), first + static_cast<std::ptrdiff_t>(at) + 1);
    rows_[head_] = Row{}; // its values go now
    // The unused slots stay fewer than a block's rows.
    if (++head_ >= kBlockRows) {
        rows_.erase(rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
    }
}

RowStore::Block RowStore::Block::split(size_t at)
{
    Block upper;
    const auto first = rows_.begin() + static_cast<std::ptrdiff_t>(head_ + at);
    upper.rows_.assign(std::make_move_iterator(first), std::make_move_iterator(rows_.end()));
    rows_.erase(first, rows_.end());
    return upper;
}

void RowStore::Block::moveInto(std::vector<Row>& all)
{
    std::move(rows_.begin() + static_cast<std::ptrdiff_t>(head_), rows_.end(), std::back_inserter(all));
}

RowStore::Block RowStore::Block::of(std::vector<Row> rows)
{
    Block block;
    block.rows_ = std::move(rows);
    return block;
}

RowStore::Place RowStore::locate(qsizetype at) const
{
    // Rows are mostly read in order, field after field: the block last found is tried first.
    if (lastBlock_ < blocks_.size() && at >= starts_[lastBlock_]
        && at - starts_[lastBlock_] < static_cast<qsizetype>(blocks_[lastBlock_].size()))
        return {lastBlock_, static_cast<size_t>(at - starts_[lastBlock_])};
    const auto next = std::upper_bound(starts_.begin(), starts_.end(), at);
    const size_t block = static_cast<size_t>(std::distance(starts_.begin(), next)) - 1;
    lastBlock_ = block;
    return {block, static_cast<size_t>(at - starts_[block])};
}

const Row& RowStore::located(qsizetype at) const
{
    const Place place = locate(at);
    return blocks_[place.block][place.offset];
}

void RowStore::restartFrom(size_t block)
{
    starts_.resize(blocks_.size());
    for (size_t b = block; b < blocks_.size(); ++b)
        starts_[b] = b == 0 ? 0 : starts_[b - 1] + static_cast<qsizetype>(blocks_[b - 1].size());
}

void RowStore::clear()
{
    ++version_;
    blocks_.clear();
    starts_.clear();
    size_ = 0;
}

void RowStore::append(Row row)
{
    // Rows read in order go to the end of the last block, moving no block's start.
    if (!blocks_.empty() && blocks_.back().size() + 1 < 2 * kBlockRows) {
        ++version_;
        blocks_.back().pushBack(std::move(row));
        ++size_;
        return;
    }
    insert(size_, std::move(row));
}

void RowStore::insert(qsizetype at, Row row)
{
    ++version_;
    if (blocks_.empty()) {
        blocks_.emplace_back();
        blocks_.back().reserve(kFirstRows);
        starts_.push_back(0);
    }
    // The end of the recordset belongs to the last block.
    const Place place = at == size_ ? Place{blocks_.size() - 1, blocks_.back().size()} : locate(at);
    Block& rows = blocks_[place.block];
    rows.insert(place.offset, std::move(row));
    ++size_;
    if (rows.size() >= 2 * kBlockRows)
        blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(place.block) + 1, rows.split(kBlockRows));
    restartFrom(place.block);
}

void RowStore::erase(qsizetype at)
{
    ++version_;
    const Place place = locate(at);
    Block& rows = blocks_[place.block];
    rows.erase(place.offset);
    --size_;
    if (rows.empty())
        blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(place.block));
    restartFrom(place.block);
}

std::vector<Row> RowStore::takeAll()
{
    std::vector<Row> all;
    all.reserve(static_cast<size_t>(size_));
    for (Block& rows : blocks_)
        rows.moveInto(all);
    clear();
    return all;
}

void RowStore::assign(std::vector<Row> rows)
{
    ++version_;
    clear();
    for (size_t first = 0; first < rows.size(); first += kBlockRows) {
        const size_t last = std::min(rows.size(), first + kBlockRows);
        blocks_.push_back(Block::of(std::vector<Row>(std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(first)),
                                                     std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(last)))));
    }
    size_ = static_cast<qsizetype>(rows.size());
    restartFrom(0);
}

} // namespace dao::detail
