#pragma once
#include <algorithm>
#include <chrono>
#include <numeric>
#include <vector>

// The figures the benchmarks report: milliseconds of a measured span, and the median and mean of
// a run's samples (these machines are noisy: medians over repetitions are what a reader compares).
namespace benchfigures {

inline double ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

inline double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

inline double mean(const std::vector<double>& v) {
    return v.empty() ? 0.0 : std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
}

}  // namespace benchfigures
