/*
 * Hands out fixed-size slots from the back of free_, which take() sorts highest address first
 * whenever a new block or a returned slot may have broken that order.
 */
#include "engine/core/SlotPool.h"

#include <algorithm>
#include <functional>
#include <new>

namespace ly {

namespace {
constexpr size_t kAlign = alignof(std::max_align_t);
}

// Rounds up to a multiple of the alignment: with an alignment of 16, 20 bytes become 32.
SlotPool::SlotPool(size_t slotBytes) : slot_((slotBytes + kAlign - 1) / kAlign * kAlign) {}

void* SlotPool::take() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (free_.empty()) {
        char* block = static_cast<char*>(::operator new(slot_ * kSlotsPerBlock));
        blocks_.push_back(block);
        for (size_t i = kSlotsPerBlock; i-- > 0;) free_.push_back(block + i * slot_);
        sorted_ = false; // a new block may lie below slots given back earlier
    }
    if (!sorted_) {
        std::sort(free_.begin(), free_.end(), std::greater<>());
        sorted_ = true;
    }
    char* p = free_.back();
    free_.pop_back();
    return p;
}

void SlotPool::give(void* slot) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A slot below the one at the back keeps the order; a higher one makes the next take() sort.
    if (!free_.empty() && static_cast<char*>(slot) > free_.back()) sorted_ = false;
    free_.push_back(static_cast<char*>(slot));
}

} // namespace ly
