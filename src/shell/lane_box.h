#pragma once
// The lane-box assignment edited by the lane-box settings screen: which lane box serves each
// course and whether seeding may use the course. Plain logic; the screen shows it and the
// store reads and writes table レーンボックス.

#include <array>
#include <optional>
#include <vector>

namespace shell {

inline constexpr int kCourses = 10;

// One stored row: course 1-10, lane box 1-9 with box 10 stored as 0, seeding use.
struct LaneBoxRow {
    int course = 0;
    std::optional<int> box; // null reads as 0 (box 10)
    bool usable = false;
};

class LaneBoxAssignment {
public:
    // Course n on box n, every course usable: the rows of a fresh meet.
    static LaneBoxAssignment defaults();

    // The stored rows; courses without a row keep the defaults.
    static LaneBoxAssignment fromRows(const std::vector<LaneBoxRow>& rows);

    int boxOf(int course) const { return boxes_.at(static_cast<size_t>(course - 1)); }
    bool usable(int course) const { return usable_.at(static_cast<size_t>(course - 1)); }

    // Gives the course that box; a course that had it takes the box this course had, so
    // no box serves two courses.
    void assign(int course, int box);

    // Sets the box alone, as loading does; no exchange.
    void setBox(int course, int box) { boxes_.at(static_cast<size_t>(course - 1)) = box; }
    void setUsable(int course, bool usable) { usable_.at(static_cast<size_t>(course - 1)) = usable; }

    // The ten rows to store, box 10 written as 0.
    std::vector<LaneBoxRow> rows() const;

private:
    std::array<int, kCourses> boxes_{};
    std::array<bool, kCourses> usable_{};
};

// A stored lane-box value as the grid shows it: 1-9, and 0 (or null) as box 10.
int boxFromStored(std::optional<int> stored);

} // namespace shell
