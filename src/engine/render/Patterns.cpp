/*
 * Paints named detail textures by evaluating one colour function per pixel. The functions mix
 * layered lattice noise, which varies smoothly with u and v, with per-pixel random grain taken
 * from x and y. All randomness is a hash of coordinates and a fixed seed, so a name gives the same
 * image on each call.
 */
#include "engine/render/Patterns.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace ly {
namespace {

// Per-pixel grain and the widths worked out below in pixels depend on this size.
constexpr int kSize = 512;

// Unsigned arithmetic wraps by definition, so large products and negative coordinates are well
// defined here.
uint32_t hash(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
// The low 24 bits fit a float exactly; the result covers 0 to 1, both included.
float rand01(int x, int y, uint32_t seed) { return float(hash(x, y, seed) & 0xffffff) / float(0xffffff); }

// Value noise on a lattice of `cells` per tile, wrapping so the tile repeats seamlessly.
float noise(float u, float v, int cells, uint32_t seed) {
    float x = u * float(cells), y = v * float(cells);
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - float(x0), fy = y - float(y0);
    auto at = [&](int i, int j) {
        // The double modulo also wraps negatives: with 4 cells, 4 becomes 0 and -1 becomes 3.
        return rand01(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed);
    };
    // Smoothstep weights have zero slope at the lattice points, which hides creases between cells.
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

float fbm(float u, float v, int cells, int octaves, uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Each octave doubles the cell count and shifts the seed, so layers stay whole per tile
        // and do not repeat one another.
        sum += amp * noise(u, v, cells << o, seed + uint32_t(o) * 17u);
        norm += amp;
        amp *= 0.5f;
    }
    // Dividing by the summed weights (0.875 for three octaves) keeps the result within 0 to 1.
    return sum / norm;
}

// Clamping comes first because converting an out-of-range float to uint8_t is undefined; adding
// 0.5 rounds to nearest, so 0.5 gives 128.
uint8_t byte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

struct Rgb {
    float r, g, b;
};

void fill(Pixmap& img, const std::function<Rgb(float, float, int, int)>& f) {
    img.width = img.height = kSize;
    img.rgba.resize(size_t(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Sampling at pixel centres keeps u and v strictly between 0 and 1, so int(v * rows)
            // stays below rows.
            Rgb c = f((float(x) + 0.5f) / kSize, (float(y) + 0.5f) / kSize, x, y);
            uint8_t* p = &img.rgba[(size_t(y) * kSize + size_t(x)) * 4];
            p[0] = byte(c.r);
            p[1] = byte(c.g);
            p[2] = byte(c.b);
            p[3] = 255;
        }
}

Rgb grey(float v) { return {v, v, v}; }

Rgb asphalt(float u, float v, int x, int y) {
    // Fine grit over a faint large-scale wear; no blotches that would read as stains.
    float base = 0.82f + 0.08f * (fbm(u, v, 4, 3, 1) - 0.5f) * 2 + 0.06f * (fbm(u, v, 32, 2, 4) - 0.5f) * 2;
    float grit = rand01(x, y, 2);
    // About 1.5% of pixels become bright specks and 2% dark ones; the rest vary by at most 0.07.
    float speck = grit > 0.985f ? 0.18f : (grit < 0.02f ? -0.2f : (grit - 0.5f) * 0.14f);
    return grey(base + speck);
}

Rgb concrete(float u, float v, int x, int y) {
    float base = 0.86f + 0.12f * (fbm(u, v, 6, 5, 11) - 0.5f) * 2 + (rand01(x, y, 12) - 0.5f) * 0.05f;
    // Slab joints along the tile edges (one slab per repeat).
    float ex = std::min(u, 1 - u), ey = std::min(v, 1 - v);
    // 0.006 of 512 is about 3.07, so three pixels darken on each side and adjoining tiles show a
    // six-pixel joint.
    if (std::min(ex, ey) < 0.006f) base *= 0.62f;
    float stain = fbm(u, v, 4, 3, 13);
    // Only the excess over the threshold is subtracted, so stains fade in without a hard edge.
    if (stain > 0.64f) base -= (stain - 0.64f) * 0.5f;
    return grey(base);
}

Rgb grass(float u, float v, int x, int y) {
    float n = fbm(u, v, 8, 5, 21);
    float blade = rand01(x, y, 22);
    float dry = fbm(u, v, 3, 3, 23);
    float l = 0.70f + 0.32f * (n - 0.5f) * 2 + (blade - 0.5f) * 0.22f;
    // Ramps from 0 at dry 0.55 to 1 at 0.95; warmth then raises red and lowers blue.
    float warm = std::clamp((dry - 0.55f) * 2.5f, 0.0f, 1.0f);
    return {l * (0.95f + 0.35f * warm), l, l * (0.9f - 0.25f * warm)};
}

Rgb dirt(float u, float v, int x, int y) {
    float n = fbm(u, v, 6, 5, 31);
    float pebble = fbm(u, v, 48, 1, 32);
    float l = 0.74f + 0.3f * (n - 0.5f) * 2 + (rand01(x, y, 33) - 0.5f) * 0.08f;
    if (pebble > 0.78f) l += 0.16f;
    return {l, l * 0.97f, l * 0.92f};
}

Rgb gravel(float u, float v, int x, int y) {
    float p = fbm(u, v, 40, 2, 41);
    float l = 0.55f + 0.6f * p + (rand01(x, y, 42) - 0.5f) * 0.1f;
    // The sum can reach 1.2, so bright stones are capped at white.
    return grey(std::min(l, 1.0f));
}

Rgb brick(float u, float v, int x, int y) {
    const int rows = 8, cols = 4;
    float fy = v * rows;
    int row = int(fy);
    // Odd rows shift by half a brick.
    float fx = u * cols + (row % 2 ? 0.5f : 0.0f);
    int col = int(std::floor(fx));
    float bx = fx - float(col), by = fy - float(row);
    // A brick is 128 by 64 pixels, so 0.04 across and 0.08 down both give about 5 pixels of
    // mortar.
    bool mortar = bx < 0.04f || bx > 0.96f || by < 0.08f || by > 0.92f;
    if (mortar) return grey(0.78f + (rand01(x, y, 51) - 0.5f) * 0.1f);
    // In shifted rows the column reaches 4; the mask folds it to 0, so the brick cut by the tile
    // edge has one tone on both sides. It needs cols to be a power of two.
    float tone = 0.72f + 0.22f * rand01(col & (cols - 1), row, 52);
    float n = 0.9f + 0.1f * fbm(u, v, 16, 3, 53);
    return {tone * n, tone * n * 0.95f, tone * n * 0.92f};
}

Rgb wood(float u, float v, int x, int y) {
    // Planks across the face with a dark gap, grain along them.
    const int planks = 4;
    float fy = v * planks;
    int plank = int(fy);
    float py = fy - float(plank);
    if (py < 0.035f || py > 0.965f) return grey(0.35f);
    // The plank number changes both noise seed and phase, so neighbouring planks do not share
    // their grain.
    float grain = std::sin((u * 22 + fbm(u, v, 4, 3, 61 + uint32_t(plank)) * 6 + float(plank) * 1.7f) * 6.28f);
    float tone = 0.78f + 0.12f * rand01(plank, 0, 62);
    float l = tone + 0.07f * grain + (rand01(x, y, 63) - 0.5f) * 0.04f;
    // Frame boards at the edges of the face, like a crate.
    if (u < 0.07f || u > 0.93f) l *= 0.86f;
    return {l, l * 0.96f, l * 0.9f};
}

Rgb checker(float u, float v, int, int) {
    // Eight squares per side is even, so the alternation carries on across the tile edge.
    bool a = (int(u * 8) + int(v * 8)) % 2 == 0;
    return grey(a ? 1.0f : 0.55f);
}

Rgb stripes(float u, float v, int, int) {
    float s = u + v;
    // Bands follow u + v and run diagonally; crossing a tile shifts the count by four, which keeps
    // the parity.
    bool a = int(std::floor(s * 4)) % 2 == 0;
    return grey(a ? 1.0f : 0.06f);
}

} // namespace

bool makePattern(const std::string& name, Pixmap& out) {
    using Fn = Rgb (*)(float, float, int, int);
    static const std::pair<const char*, Fn> table[] = {
        {"asphalt", asphalt}, {"concrete", concrete}, {"grass", grass},     {"dirt", dirt},
        {"gravel", gravel},   {"brick", brick},       {"wood", wood},       {"checker", checker},
        {"stripes", stripes}};
    // An unknown name leaves out untouched.
    for (auto& [n, f] : table)
        if (name == n) {
            fill(out, f);
            return true;
        }
    return false;
}

} // namespace ly
