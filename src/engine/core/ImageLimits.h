#pragma once
// Pictures are checked by the size their header claims before any pixels are allocated, so a
// tiny file claiming 20000 x 20000 costs nothing.
#include <cstdint>
#include <string>

namespace ly {

constexpr int64_t kMaxImageSide = 8192;
constexpr int64_t kMaxImagePixels = int64_t(4096) * 4096;

/// Empty when a picture of w x h may be decoded, else the reason.
inline std::string imageSizeProblem(int64_t w, int64_t h) {
    if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide || w * h > kMaxImagePixels)
        return "a picture of " + std::to_string(w) + " x " + std::to_string(h) +
               " pixels is beyond the limit (" + std::to_string(kMaxImageSide) + " a side, " +
               std::to_string(kMaxImagePixels) + " in all)";
    return "";
}

} // namespace ly
