/*
 * Picks single values out of unsorted samples by sorting a copy, and bundles three of them as
 * JSON.
 */
#include "bench/game/Percentiles.h"

#include <algorithm>
#include <cmath>

double Percentiles::Max(const std::vector<double>& samples) {
    return samples.empty() ? 0.0 : *std::max_element(samples.begin(), samples.end());
}

double Percentiles::Rank(std::vector<double> samples, double percent) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const double rank = std::ceil(percent / 100.0 * static_cast<double>(samples.size()));
    // For 600 samples, 99 percent gives rank 594, index 593. The clamp keeps 0 percent from
    // wrapping below index 0.
    const size_t index = static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(samples.size()))) - 1;
    return samples[index];
}

nlohmann::json Percentiles::Spread(const std::vector<double>& samples) {
    return {{"median", Median(samples)}, {"p99", P99(samples)}, {"max", Max(samples)}};
}
