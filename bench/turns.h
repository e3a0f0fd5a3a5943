#pragma once
// The two sides of a benchmark timed in turns, round by round: ours first in odd rounds and
// the plain side first in even ones, so that neither always meets the disk and the caches as
// the other left them. Each side's median round counts, and the ratio is of the medians.

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench {

// The median of a few figures of one side (a round's time, a lock hold).
inline double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

class Turns {
public:
    static constexpr int kRounds = 3;

    // `ours(round)` and `plain(round)` each do one round of their side and return the
    // milliseconds they timed (rounds count from 0).
    void run(const std::function<double(int)>& ours, const std::function<double(int)>& plain,
             int rounds = kRounds)
    {
        for (int round = 0; round < rounds; ++round) {
            if (round % 2 == 0) {
                const double o = ours(round);
                add(o, plain(round));
            } else {
                const double p = plain(round);
                add(ours(round), p);
            }
        }
    }

    // One round timed by the caller (for sides that take turns within a round).
    void add(double ours, double plain)
    {
        ours_.push_back(ours);
        plain_.push_back(plain);
    }

    double ours() const { return medianOf(ours_); }
    double plain() const { return medianOf(plain_); }
    double ratio() const { return plain() > 0 ? ours() / plain() : 0; }

    // Every round of both sides, then the medians and their ratio, under `what`.
    void print(const char* what) const
    {
        std::printf("%s\n", what);
        for (size_t k = 0; k < ours_.size(); ++k)
            std::printf("  round %zu (%s first)   ours %9.1f ms   plain %9.1f ms   ratio %5.2f\n", k + 1,
                        k % 2 == 0 ? "ours" : "plain", ours_[k], plain_[k],
                        plain_[k] > 0 ? ours_[k] / plain_[k] : 0);
        std::printf("  median of %zu rounds   ours %9.1f ms   plain %9.1f ms   ratio %5.2f\n", ours_.size(),
                    ours(), plain(), ratio());
    }

private:
    std::vector<double> ours_;
    std::vector<double> plain_;
};

} // namespace bench
