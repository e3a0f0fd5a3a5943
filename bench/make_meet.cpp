// Builds a synthetic meet from the template database, for benchmarks by hand:
//   make_meet TARGET [EVENTS SWIMMERS AFFILIATIONS ENTRIES RELAY_TEAMS [SEED]]
// The defaults are a realistic meet: 150 events, 3,000 swimmers in 120 affiliations,
// 6,000 individual entries and 300 relay teams.

#include "platform/dao/dao_error.h"
#include "synthetic_meet/synthetic_meet.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 8) {
        std::fprintf(stderr, "usage: %s TARGET [EVENTS SWIMMERS AFFILIATIONS ENTRIES RELAY_TEAMS [SEED]]\n", argv[0]);
        return 2;
    }
    synthetic::MeetSize size;
    int* fields[] = {&size.events, &size.swimmers, &size.affiliations, &size.entries, &size.relayTeams};
    for (int k = 0; k < 5 && k + 2 < argc; ++k)
        *fields[k] = std::atoi(argv[k + 2]);
    if (argc == 8)
        size.seed = static_cast<unsigned>(std::strtoul(argv[7], nullptr, 10));

    const QString templatePath = QStringLiteral(ZU_TEMPLATE_DATABASE);
    QElapsedTimer timer;
    timer.start();
    try {
        const auto counts = synthetic::buildMeet(templatePath, QString::fromLocal8Bit(argv[1]), size);
        std::printf("%d events, %d swimmers, %d affiliations, %d entries, %d relay teams in %.0f ms\n",
                    counts.events, counts.swimmers, counts.affiliations, counts.entries, counts.relayTeams,
                    static_cast<double>(timer.nsecsElapsed()) / 1e6);
    } catch (const dao::DaoError& e) {
        std::fprintf(stderr, "database error %d: %s\n", e.number(), e.text().toLocal8Bit().constData());
        return 1;
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
