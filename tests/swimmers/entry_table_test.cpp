// Editing the entry list: storing the edit row, deleting and copying lines, and the
// verdicts of registering the edit row.

#include "swimmers/entry_table.h"
#include "test_text.h"

#include <gtest/gtest.h>

using namespace swimmers;

namespace {

// Gives an entry with a blank class, class number 0, no time and not withdrawn, so two calls with
// the same stroke and distance make duplicates.
EntryLine line(const char* stroke, const char* distance)
{
    return {u(stroke), u(distance), QString(12, QLatin1Char(' ')), 0, QString(), false};
}

// Reduces the table to its strokes in order, enough to see where a copy or removal took place.
std::vector<QString> strokes(const EntryTable& t)
{
    std::vector<QString> out;
    for (const EntryLine& l : t.lines())
        out.push_back(l.stroke);
    return out;
}

} // namespace

TEST(EntryTable, StoreRemoveAndCopyLines)
{
    EntryTable t;
    t.load({});
    // An empty table still lists one numbered empty line, the place where the next entry is
    // stored.
    EXPECT_EQ(QStringList{emptyEntryLineText(1)}, t.listTexts());
    ASSERT_TRUE(t.store(0, line("自由形", "  50m")));
    EXPECT_EQ((QStringList{entryLineText(1, t.lines()[0]), emptyEntryLineText(2)}), t.listTexts());
    // With one entry, index 1 is the last that can be stored; 5 would leave a gap.
    EXPECT_FALSE(t.store(5, line("背泳ぎ", "  50m"))) << "beyond the empty line";
    ASSERT_TRUE(t.store(1, line("背泳ぎ", "  50m")));
    ASSERT_TRUE(t.store(2, line("平泳ぎ", "  50m")));
    EXPECT_TRUE(t.changed());

    ASSERT_TRUE(t.copy(1, 0));
    EXPECT_EQ((std::vector<QString>{u("背泳ぎ"), u("自由形"), u("背泳ぎ"), u("平泳ぎ")}), strokes(t));
    EXPECT_TRUE(t.hasDuplicates());
    ASSERT_TRUE(t.remove(2));
    EXPECT_FALSE(t.remove(3)) << "the empty line holds no entry";
    EXPECT_EQ((std::vector<QString>{u("背泳ぎ"), u("自由形"), u("平泳ぎ")}), strokes(t));

    // Fills indexes 3 to 9, each time storing on the empty line, until ten entries are reached.
    for (int k = 3; k < 10; ++k)
        ASSERT_TRUE(t.store(k, line("自由形", " 100m")));
    EXPECT_EQ(10, t.listTexts().size()) << "no empty line after ten entries";
    EXPECT_FALSE(t.store(10, line("自由形", " 100m")));
    EXPECT_FALSE(t.copy(0, 0)) << "a full list takes no copy";

    // Loading does not count as a change. Copying stops earlier than storing: nine entries already
    // refuse a copy, though the loop above stored a tenth.
    EntryTable nine;
    nine.load(std::vector<EntryLine>(9, line("自由形", "  50m")));
    EXPECT_FALSE(nine.changed());
    EXPECT_FALSE(nine.copy(0, 9)) << "nine entries: no more copies";
}

TEST(EntryTable, EditRowVerdicts)
{
    struct Case {
        bool selected, division;
        const char* stroke; const char* distance;
        bool classChosen;
        const char* time;
        EditRowVerdict::Kind kind;
        const char* message;
    };
    // The order of the checks shows in the cases: with a division, a missing class refuses
    // silently before the missing line number is reported. On a selected line, stroke, distance,
    // class and their combination follow in turn. A selected line with all fields blank gives
    // Nothing, even when the time holds a space.
    const Case cases[] = {
        {false, false, "", "", false, "", EditRowVerdict::Refuse, ""},
        {false, false, "自由形", "", false, "", EditRowVerdict::Refuse, "Ｎｏ．が選択されていません。"},
        {false, true, "自由形", "", false, "", EditRowVerdict::Refuse, ""},
        {false, true, "自由形", "", true, "", EditRowVerdict::Refuse, "Ｎｏ．が選択されていません。"},
        {true, true, "", "", false, " ", EditRowVerdict::Nothing, ""},
        {true, false, "", "", true, "", EditRowVerdict::Refuse, "種目が選択されていません。"},
        {true, false, "自由形", "", true, "", EditRowVerdict::Refuse, "距離が選択されていません。"},
        {true, true, "自由形", "  50m", false, "", EditRowVerdict::Refuse, "クラスが選択されていません。"},
        {true, false, "背泳ぎ", " 400m", true, "", EditRowVerdict::Refuse, "種目・距離の組み合わせが違います。"},
        {true, true, "バタフライ", " 200m", true, "", EditRowVerdict::Check, ""},
    };
    for (const Case& c : cases) {
        const EditRowVerdict v = checkEditRow({c.selected, c.division, u(c.stroke), u(c.distance), c.classChosen,
                                               u(c.time), false});
        EXPECT_EQ(c.kind, v.kind) << c.stroke << c.distance << c.selected << c.division;
        // Some refusals carry no message, so the kind alone would not tell them from those that
        // do.
        EXPECT_EQ(u(c.message), v.message) << c.stroke << c.distance << c.selected << c.division;
    }
}
