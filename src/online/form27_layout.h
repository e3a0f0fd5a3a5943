#pragma once
// Where the online heat screen puts its lane rows and column headings. Each tab page has a
// heading row and then one row per lane; the form's own lane controls (the two lane-number
// columns, the names and the reason combos) line up with those rows, the reason combos lying
// over the pages' last column, which every page heads "事由".
namespace online::layout {

struct Column {
    int left, width;
};

constexpr int kRowPitch = 26;
constexpr int kRowHeight = 24;
constexpr int kHeadingTop = 2; // within a page; the form's headings stand level with it
constexpr int kHeadingHeight = 20;
constexpr int kPageFirstRow = 26; // page top of lane 1

// Columns within the pages.
constexpr Column kInfo{2, 354}; // 58 bytes of the fixed-pitch information text
constexpr Column kDistance{360, 44};
constexpr Column kPlace{408, 32};
constexpr Column kLastTime{444, 62};
constexpr Column kGoal{10, 90};
constexpr Column kSplits{106, 398}; // the split grid, up to the reason column
constexpr int kSplitWidth = 66;
constexpr Column kCounter{2, 50};
constexpr Column kLaneBox{56, 30};
constexpr Column kCounterTime{90, 64};
constexpr Column kSlider{160, 300};
constexpr Column kSliderCheck{466, 24};
constexpr Column kReason{510, 96};

// Columns of the form.
constexpr int kTabLeft = 164;
constexpr int kTabWidth = 616;
constexpr int kTabHeight = 330; // ten lane rows and the split grid's scroll bar
constexpr Column kLeftLaneNo{4, 32};
constexpr Column kName{40, 120};
constexpr Column kRightLaneNo{kTabLeft + kTabWidth + 4, 32};

constexpr int pageRowTop(int lane)
{
    return kPageFirstRow + (lane - 1) * kRowPitch;
}

} // namespace online::layout
