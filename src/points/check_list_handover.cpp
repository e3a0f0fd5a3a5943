/*
 * Collects the run's lines in one object shared by the whole program; the first non-empty line
 * becomes the label.
 */
#include "points/check_list_handover.h"

namespace points {

void CheckListHandOver::add(const QString& line, int event)
{
    events.push_back({line, event});
    if (transLabel.isEmpty())
        transLabel = line;
    listIndex = 0;
}

CheckListHandOver& checkListHandOver()
{
    static CheckListHandOver handOver;
    return handOver;
}

} // namespace points
