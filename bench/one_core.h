#pragma once
// The cores of a shared host need not be equally fast: one can run the same work at half the
// speed of another while the host keeps it busy, and a side that lands there loses by half
// whatever the program does. So both sides of a benchmark run on one core, the fastest of those
// the benchmark may use (as `taskset` leaves them), found by timing a short spin on each; the
// processes a benchmark starts afterwards run there too.

#include <sched.h>

#include <chrono>
#include <cstdio>

namespace bench {

namespace detail {

// The milliseconds a fixed spin takes on the core the caller runs on, the better of two tries.
inline double spinMs()
{
    double best = 1e9;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto start = std::chrono::steady_clock::now();
        volatile unsigned long sum = 0;
        for (unsigned long i = 0; i < 10'000'000UL; ++i)
            sum = sum + i * i;
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = took.count() < best ? took.count() : best;
    }
    return best;
}

} // namespace detail

// Once a process: moves it onto its fastest core and says which.
inline void runOnTheFastestCore()
{
    static bool placed = false;
    if (placed)
        return;
    placed = true;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 2)
        return;
    int fastest = -1;
    double fastestMs = 0;
    for (int core = 0; core < CPU_SETSIZE; ++core) {
        if (!CPU_ISSET(core, &allowed))
            continue;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(core, &one);
        if (sched_setaffinity(0, sizeof one, &one) != 0)
            continue;
        const double ms = detail::spinMs();
        if (fastest < 0 || ms < fastestMs) {
            fastest = core;
            fastestMs = ms;
        }
    }
    if (fastest < 0) {
        sched_setaffinity(0, sizeof allowed, &allowed);
        return;
    }
    cpu_set_t chosen;
    CPU_ZERO(&chosen);
    CPU_SET(fastest, &chosen);
    sched_setaffinity(0, sizeof chosen, &chosen);
    std::printf("both sides run on core %d, the fastest of the %d allowed\n", fastest, CPU_COUNT(&allowed));
    std::fflush(stdout);
}

} // namespace bench
