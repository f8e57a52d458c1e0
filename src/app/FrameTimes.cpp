/*
 * Keeps raw frame times in seconds and reports nearest-rank percentiles, in milliseconds in the
 * summary, from a sorted copy.
 */
#include "app/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ly {

double FrameTimes::percentile(double p) const {
    if (samples_.empty()) return 0;
    std::vector<double> s = samples_;
    std::sort(s.begin(), s.end());
    // With 4 samples p50 has rank 2, the second smallest; the clamp gives p = 0 rank 1.
    size_t rank = size_t(std::ceil(p / 100 * double(s.size())));
    return s[std::clamp<size_t>(rank, 1, s.size()) - 1];
}

std::string FrameTimes::summary() const {
    char line[160];
    std::snprintf(line, sizeof line, "frames %zu: p50 %.2f ms, p90 %.2f ms, p99 %.2f ms, max %.2f ms",
                  samples_.size(), percentile(50) * 1e3, percentile(90) * 1e3, percentile(99) * 1e3,
                  percentile(100) * 1e3);
    return line;
}

} // namespace ly
