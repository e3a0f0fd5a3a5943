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

bool refreshQuietly(const std::function<void()>& reads)
{
    // A refresh inside another gives its failure to that one too.
    struct Scope {
        QuietState outer = quiet;
        Scope() { quiet = {outer.depth + 1, false}; }
        ~Scope() { quiet = {outer.depth, outer.failed || quiet.failed}; }
    } scope;
    reads();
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
