#pragma once
/// Real frame times of a run, summed up as percentiles for --bench-frames.
#include <string>
#include <vector>

namespace ly {

class FrameTimes {
public:
    void add(double seconds) { samples_.push_back(seconds); }
    /// "frames 600: p50 4.10 ms, p90 5.02 ms, p99 7.85 ms, max 9.12 ms".
    std::string summary() const;
    /// The p-th percentile (0..100) in seconds, nearest rank; 0 without samples.
    double percentile(double p) const;

private:
    std::vector<double> samples_;
};

} // namespace ly
