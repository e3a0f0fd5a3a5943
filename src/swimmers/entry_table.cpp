/*
 * Keeps one swimmer's working lines beside a copy taken at load, and judges the edit row before it
 * is stored. Edits touch the working lines only, so comparing the two sets tells whether anything
 * changed. List indices run from 0, and index count() stands for the empty line that takes the
 * next entry. checkEditRow() only returns a verdict and stores nothing.
 */
#include "swimmers/entry_table.h"

namespace swimmers {

void EntryTable::load(std::vector<EntryLine> lines)
{
    lines_ = std::move(lines);
    asLoaded_ = lines_;
}

QStringList EntryTable::listTexts() const
{
    QStringList texts;
    for (int n = 1; n <= count() && n <= kLines; ++n)
        texts << entryLineText(n, lines_[static_cast<std::size_t>(n - 1)]);
    // With ten entries there is no empty line, in step with store(), which refuses index 10.
    if (count() < kLines)
        texts << emptyEntryLineText(count() + 1);
    return texts;
}

bool EntryTable::store(int index, const EntryLine& line)
{
    if (index < 0 || index > count() || index >= kLines)
        return false;
    if (index == count())
        lines_.push_back(line);
    else
        lines_[static_cast<std::size_t>(index)] = line;
    return true;
}

bool EntryTable::remove(int index)
{
    if (index < 0 || index >= count())
        return false;
    lines_.erase(lines_.begin() + index);
    return true;
}

bool EntryTable::copy(int source, int target)
{
    if (count() >= kLines - 1 || source < 0 || source >= count() || target < 0 || target > count())
        return false;
    const EntryLine copied = lines_[static_cast<std::size_t>(source)];
    // The target line and those after it move down by one.
    lines_.insert(lines_.begin() + target, copied);
    return true;
}

EditRowVerdict checkEditRow(const EditRowState& row)
{
    const bool untouched = row.stroke.isEmpty() && row.distance.isEmpty() && row.time.trimmed().isEmpty()
                           && !row.withdrawn && !(row.classDivision && row.classChosen);
    if (!row.lineSelected) {
        const bool anything = !row.stroke.isEmpty() || !row.distance.isEmpty() || !row.time.trimmed().isEmpty()
                              || row.withdrawn;
        // Under class division a filled row without a class is refused silently, like an empty
        // one.
        if (anything && (!row.classDivision || row.classChosen))
            return {EditRowVerdict::Refuse, QString::fromUtf8("Ｎｏ．が選択されていません。"), true};
        return {EditRowVerdict::Refuse, {}, true}; // nothing shown, the edit row cleared
    }
    // Only class division lets an empty row pass as Nothing; without it the row is refused below
    // for its missing stroke.
    if (row.classDivision && untouched)
        return {};
    if (row.stroke.isEmpty())
        return {EditRowVerdict::Refuse, QString::fromUtf8("種目が選択されていません。")};
    if (row.distance.isEmpty())
        return {EditRowVerdict::Refuse, QString::fromUtf8("距離が選択されていません。")};
    if (row.classDivision && !row.classChosen)
        return {EditRowVerdict::Refuse, QString::fromUtf8("クラスが選択されていません。")};
    // Tested last, as it needs both texts; an earlier gap has its own message.
    if (!strokeDistanceAccepted(row.stroke, row.distance))
        return {EditRowVerdict::Refuse, QString::fromUtf8("種目・距離の組み合わせが違います。")};
    return {EditRowVerdict::Check, {}};
}

} // namespace swimmers
