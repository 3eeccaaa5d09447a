#pragma once

// Runs a program's benchmarks and then prints, for each pair of a
// benchmark and its raw baseline (the same physical work done the plainest
// way), the ratio of their real times per iteration, so a regression shows
// as a number and not only as a time that depends on the machine.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace benchpairs {

struct Pair
{
    std::string label;
    std::string measured; // benchmark name as printed, e.g. "BM_List/10000"
    std::string baseline;
    double target = 0;    // the ratio it should stay at or under; 0: none
};

class Reporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            const double perUnit = benchmark::GetTimeUnitMultiplier(run.time_unit);
            m_seconds[run.benchmark_name()] = run.GetAdjustedRealTime() / perUnit;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Seconds per iteration, or a negative value when the run is missing.
    double seconds(const std::string &name) const
    {
        const auto it = m_seconds.find(name);
        return it == m_seconds.end() ? -1.0 : it->second;
    }

private:
    std::map<std::string, double> m_seconds;
};

inline int run(int argc, char **argv, const std::vector<Pair> &pairs)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-44s %12s %12s %8s %8s\n", "pair", "measured", "raw", "ratio", "target");
    for (const Pair &p : pairs) {
        const double measured = reporter.seconds(p.measured);
        const double baseline = reporter.seconds(p.baseline);
        if (measured < 0 || baseline <= 0) {
            std::printf("%-44s %12s %12s %8s\n", p.label.c_str(), "-", "-", "-");
            continue;
        }
        const double ratio = measured / baseline;
        char target[16] = "";
        if (p.target > 0)
            std::snprintf(target, sizeof target, "%s%.1f", ratio <= p.target ? "<=" : "> ", p.target);
        std::printf("%-44s %9.3f ms %9.3f ms %7.2fx %8s\n", p.label.c_str(), measured * 1e3, baseline * 1e3, ratio,
                    target);
    }
    // Out before static objects (a QApplication) go away.
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}

} // namespace benchpairs
