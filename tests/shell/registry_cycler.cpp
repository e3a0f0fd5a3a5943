// One more terminal on the registry, for the contention test: registers and releases a
// meet CYCLES times as fast as the registry lets it, then prints "done" followed by the
// registrations that failed and the messages shown (both 0 when all went well); the
// messages go to the standard error.
//   shell_registry_cycler REGISTRY MEET KIND CYCLES

#include "platform/ui/message_box.h"
#include "shell/process_registry.h"
#include "shell_fixtures.h"

#include <QThread>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 5)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const auto meet = static_cast<short>(std::atoi(argv[2]));
    const auto kind = static_cast<short>(std::atoi(argv[3]));
    const int cycles = std::atoi(argv[4]);
    ui::ScriptedMessageBoxes boxes;
    shelltest::FakeWaitBox box;
    // The registry's pauses, shortened: the contention stays, the test stays quick. More quiet
    // tries than the program's own, so that a starved process on a loaded machine does not give
    // up a registration: what is tested is that no release is lost.
    const shell::RegistryPacing pacing{[](int ms) { QThread::msleep(static_cast<unsigned long>(ms / 5)); }, 200};
    int failed = 0;
    for (int i = 0; i < cycles; ++i) {
        if (shell::FNC_ProcTorokuPath(box, path, meet, kind, false, pacing) != shell::kProcRegistered)
            ++failed;
        shell::SUB_ProcKaijoPath(box, path, meet, kind, pacing);
    }
    for (const auto& shown : boxes.shown())
        std::fprintf(stderr, "%s\n", qPrintable(shown.text));
    std::printf("done %d %d\n", failed, static_cast<int>(boxes.shown().size()));
    return 0;
}
