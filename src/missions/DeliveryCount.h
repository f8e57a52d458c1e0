#pragma once
/// The delivery count that every drop zone of a level shares through the stored setting "sayi".
#include <cstdint>

namespace ly::DeliveryCount {
inline constexpr const char* kKey = "sayi";
/// Clears the shared count (a zone coming up) and returns it (0).
int32_t clear();
/// The shared count, 0 when absent.
int32_t read();
/// One delivery: count += 1, stored and flushed at once, logged "Kargo Bırakıldı<n>".
void step(int32_t& count);
} // namespace ly::DeliveryCount
