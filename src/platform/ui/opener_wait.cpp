/*
 * Keeps a stack of the event-loop levels at which openers' waits run, so that a screen's level can
 * be carried up through the waits directly above it.
 */
#include "platform/ui/opener_wait.h"

#include <QEventLoop>
#include <QThread>

#include <algorithm>
#include <vector>

namespace ui {
namespace {

// The levels of the openers' waits running, innermost last.
std::vector<int>& openerWaits()
{
    static std::vector<int> levels;
    return levels;
}

} // namespace

void runOpenerWait(QEventLoop& wait)
{
    std::vector<int>& levels = openerWaits();
    // exec() runs one level above the current loop, so its level is noted before it starts.
    levels.push_back(QThread::currentThread()->loopLevel() + 1);
    struct Pop {
        std::vector<int>& levels;
        // Runs when exec() throws as well, so no level outlives its wait.
        ~Pop() { levels.pop_back(); }
    } pop{levels};
    wait.exec();
}

int loopStoodIn(int shownIn)
{
    const std::vector<int>& levels = openerWaits();
    int level = shownIn;
    // With waits at levels 2 and 3, a screen shown in 1 stands in 3; with a wait at 3 alone it
    // stays in 1.
    while (std::find(levels.begin(), levels.end(), level + 1) != levels.end())
        ++level;
    return level;
}

} // namespace ui
