#pragma once
// The two sides of a benchmark timed in turns, round by round: ours first in odd rounds and
// the plain side first in even ones, so that neither always meets the disk and the caches as
// the other left them. Each round's ratio pairs the two sides of one moment; the median of
// those ratios counts (a ratio of the medians could pair rounds run under different loads).

#include "one_core.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

// A fresh copy of the database at `source` for one side's round, beside it and named after
// the side and the round: no round works on a copy another round or the other side touched.
inline QString freshCopy(const QString& source, const char* side, int round)
{
    const QFileInfo from(source);
    const QString path = from.dir().filePath(QStringLiteral("%1%2-%3").arg(QString::fromUtf8(side)).arg(round).arg(from.fileName()));
    QFile::remove(path);
    if (!QFile::copy(source, path)) {
        std::fprintf(stderr, "no copy of %s\n", qPrintable(source));
        std::exit(1);
    }
    return path;
}

class Turns {
public:
    // Seven rounds: on a machine others keep busy a round in three or four meets their work,
    // and the median of three then swung by more than 0.1 from run to run.
    static constexpr int kRounds = 7;

    // Both sides on one core from the first Turns of a process on.
    Turns() { runOnTheFastestCore(); }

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

    int rounds() const { return static_cast<int>(ours_.size()); }
    double ours() const { return medianOf(ours_); }
    double plain() const { return medianOf(plain_); }
    // The median of the rounds' own ratios.
    double ratio() const
    {
        std::vector<double> ratios;
        for (size_t k = 0; k < ours_.size(); ++k)
            ratios.push_back(roundRatio(k));
        return medianOf(ratios);
    }

    // Every round of both sides, then the medians and their ratio, under `what`; the sides
    // named as the benchmark calls them (its ratio is always the first over the second).
    void print(const char* what, const char* oursName = "ours", const char* plainName = "plain") const
    {
        std::printf("%s\n", what);
        for (size_t k = 0; k < ours_.size(); ++k)
            std::printf("  round %zu (%s first)   %s %9.1f ms   %s %9.1f ms   ratio %5.2f\n", k + 1,
                        k % 2 == 0 ? oursName : plainName, oursName, ours_[k], plainName, plain_[k], roundRatio(k));
        std::printf("  median of %zu rounds   %s %9.1f ms   %s %9.1f ms   median ratio %5.2f\n",
                    ours_.size(), oursName, ours(), plainName, plain(), ratio());
    }

private:
    double roundRatio(size_t k) const { return plain_[k] > 0 ? ours_[k] / plain_[k] : 0; }

    std::vector<double> ours_;
    std::vector<double> plain_;
};

} // namespace bench
