#include "common/quiet_refresh.h"

#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/dao/database.h"

#include <QLabel>

namespace common {

namespace {

struct QuietState {
    int depth = 0;
    bool failed = false;
};

QuietState quiet;

} // namespace

bool refreshQuietly(const std::function<void()>& reads) noexcept
{
    // A refresh inside another gives its failure to that one too.
    struct Scope {
        QuietState outer = quiet;
        Scope() { quiet = {outer.depth + 1, false}; }
        ~Scope() { quiet = {outer.depth, outer.failed || quiet.failed}; }
    } scope;
    // A procedure's report meant for an enclosing procedure, or any other failure, ends the
    // refresh here: it comes from show and activation handlers, and nothing may escape into
    // the event dispatch that called them.
    try {
        reads();
    } catch (...) {
        noteQuietFailure();
    }
    return !quiet.failed;
}

bool refreshingQuietly() { return quiet.depth > 0; }

void noteQuietFailure() { quiet.failed = true; }

void refreshMeetName(QLabel& label, const QString& after)
{
    if (!swgene::gDB)
        return; // no meet open: nothing to show
    QString name;
    if (refreshQuietly([&] { name = 大会名取得(); }))
        label.setText(name + after);
}

} // namespace common
