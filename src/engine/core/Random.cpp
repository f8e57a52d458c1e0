#include "platform/Random.h"

#include <random>

namespace ly::Random {

namespace {
constexpr uint32_t kDefaultSeed = 20261224;
std::mt19937& engine() {
    static std::mt19937 e(kDefaultSeed);
    return e;
}
} // namespace

int range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Drawn by hand rather than with a standard distribution, whose results differ between
    // library versions.
    uint32_t span = uint32_t(hi - lo);
    return lo + int(engine()() % span);
}

void seed(uint32_t s) { engine().seed(s); }

} // namespace ly::Random
