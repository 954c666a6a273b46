// Paired ratios: a subject and its baseline timed by turns in the same run, so that whatever slows
// the machine meanwhile slows both. Each repetition gives one ratio; the report is their median
// with the spread between the lower and upper quartile and the extremes.
#pragma once

#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <type_traits>
#include <vector>

namespace bench {

struct PairedRatio
{
    double median = 0;
    double low_quartile = 0;
    double high_quartile = 0;
    double lowest = 0;
    double highest = 0;
    double baseline_ms = 0; // medians of the times themselves
    double subject_ms = 0;
    int pairs = 0;
};

namespace detail {

inline double quantile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    const double at = q * double(values.size() - 1);
    const size_t below = size_t(at);
    const size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (at - double(below)) * (values[above] - values[below]);
}

// A work that returns a double has timed itself (leaving out its own set-up and teardown).
template<typename Work>
double time_ms(Work &work)
{
    if constexpr (std::is_same_v<std::invoke_result_t<Work &>, double>)
        return work();
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace detail

// The ratios of subject to baseline times taken side by side, pair by pair.
inline PairedRatio ratio_of_pairs(
    const std::vector<double> &base_times, const std::vector<double> &subject_times)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < base_times.size() && i < subject_times.size(); ++i)
        ratios.push_back(subject_times[i] / std::max(base_times[i], 1e-6));
    PairedRatio r;
    r.pairs = int(ratios.size());
    r.median = detail::quantile(ratios, 0.5);
    r.low_quartile = detail::quantile(ratios, 0.25);
    r.high_quartile = detail::quantile(ratios, 0.75);
    r.lowest = *std::min_element(ratios.begin(), ratios.end());
    r.highest = *std::max_element(ratios.begin(), ratios.end());
    r.baseline_ms = detail::quantile(base_times, 0.5);
    r.subject_ms = detail::quantile(subject_times, 0.5);
    return r;
}

// Runs baseline and subject `pairs` times each, by turns, the one going first changing every
// repetition. A warm-up pair is not counted.
template<typename Baseline, typename Subject>
PairedRatio paired_ratio(int pairs, Baseline baseline, Subject subject)
{
    baseline();
    subject();
    std::vector<double> base_times, subject_times;
    for (int i = 0; i < pairs; ++i) {
        double base = 0;
        double sub = 0;
        if (i % 2 == 0) {
            base = detail::time_ms(baseline);
            sub = detail::time_ms(subject);
        } else {
            sub = detail::time_ms(subject);
            base = detail::time_ms(baseline);
        }
        base_times.push_back(base);
        subject_times.push_back(sub);
    }
    return ratio_of_pairs(base_times, subject_times);
}

// One line: "name: 3.21x (quartiles 3.10-3.35, range 2.98-3.60, 15 pairs; 41.2 ms against
// 12.8 ms) goal <= 5x: met".
inline void print_ratio(const char *name, const PairedRatio &r, double goal)
{
    std::printf("%s: %.2fx (quartiles %.2f-%.2f, range %.2f-%.2f, %d pairs; %.2f ms against "
                "%.2f ms)",
        name, r.median, r.low_quartile, r.high_quartile, r.lowest, r.highest, r.pairs, r.subject_ms,
        r.baseline_ms);
    if (goal > 0)
        std::printf(" goal <= %gx: %s", goal, r.median <= goal ? "met" : "NOT met");
    std::printf("\n");
    std::fflush(stdout);
}

// The main of a benchmark program: the registered benchmarks, then its paired ratios (left out
// when ZOR_BENCH_NO_RATIOS is set, for a quick run of one benchmark).
inline int run_benchmarks(int argc, char **argv, void (*report_ratios)())
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (qEnvironmentVariableIsSet("ZOR_BENCH_NO_RATIOS"))
        return 0;
    report_ratios();
    return 0;
}

} // namespace bench
