#pragma once
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

// Order statistics of a set of samples. The p-th percentile is the nearest-rank one: the
// smallest sample with at least p% of the samples at or below it. Empty sets answer 0.
struct Percentiles {
    static double Median(std::vector<double> samples) { return Rank(std::move(samples), 50.0); }
    static double P99(std::vector<double> samples) { return Rank(std::move(samples), 99.0); }
    static double Max(const std::vector<double>& samples);
    static double Rank(std::vector<double> samples, double percent);
    // {"median", "p99", "max"} of the samples, as the results and the table use them.
    static nlohmann::json Spread(const std::vector<double>& samples);

    static double Milliseconds(int64_t nanoseconds) { return static_cast<double>(nanoseconds) / 1e6; }
};
