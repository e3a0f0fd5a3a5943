/*
 * Holds the course-to-box table in memory and converts it from and to stored rows. Loading starts
 * from the defaults and applies each row through the same exchange an edit uses, so a box never
 * ends up on two courses through `assign`.
 */
#include "shell/lane_box.h"

namespace shell {

int boxFromStored(std::optional<int> stored)
{
    const int value = stored.value_or(0);
    return value > 0 ? value : kCourses;
}

LaneBoxAssignment LaneBoxAssignment::defaults()
{
    LaneBoxAssignment a;
    for (int course = 1; course <= kCourses; ++course) {
        a.setBox(course, course);
        a.setUsable(course, true);
    }
    return a;
}

LaneBoxAssignment LaneBoxAssignment::fromRows(const std::vector<LaneBoxRow>& rows)
{
    LaneBoxAssignment a = defaults();
    for (const LaneBoxRow& row : rows) {
        if (row.course < 1 || row.course > kCourses)
            continue;
        a.setUsable(row.course, row.usable);
        // Loading selects each course's cell in turn, so an exchange can happen here too.
        a.assign(row.course, boxFromStored(row.box));
    }
    return a;
}

// Example from the defaults: giving course 1 box 3 hands box 1 to course 3. `previous` must be
// read before either box is overwritten.
void LaneBoxAssignment::assign(int course, int box)
{
    const int previous = boxOf(course);
    for (int other = 1; other <= kCourses; ++other) {
        if (other != course && boxOf(other) == box) {
            setBox(other, previous);
            break;
        }
    }
    setBox(course, box);
}

std::vector<LaneBoxRow> LaneBoxAssignment::rows() const
{
    std::vector<LaneBoxRow> out;
    // The remainder turns box 10 into 0 and leaves 1 to 9 as they are.
    for (int course = 1; course <= kCourses; ++course)
        out.push_back({course, boxOf(course) % kCourses, usable(course)});
    return out;
}

} // namespace shell
