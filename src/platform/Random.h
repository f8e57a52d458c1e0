#pragma once
/// Game randomness: one seeded sequence per run, so a headless run with the same inputs plays
/// out the same way.
#include <cstdint>

namespace ly::Random {
/// A whole number drawn uniformly from [lo, hi); lo when the range is empty.
int range(int lo, int hi);
/// Restarts the sequence.
void seed(uint32_t s);
} // namespace ly::Random
