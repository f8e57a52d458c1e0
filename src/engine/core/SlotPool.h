#pragma once
// Memory for many objects of one size, side by side in large blocks, handed out lowest address
// first: objects that a frame walks in creation order (UI rects) then lie in that order, so the
// walk streams through memory instead of fetching each object from wherever it was allocated.
#include <cstddef>
#include <mutex>
#include <vector>

namespace ly {

class SlotPool {
public:
    explicit SlotPool(size_t slotBytes);
    SlotPool(const SlotPool&) = delete;
    SlotPool& operator=(const SlotPool&) = delete;
    /// A slot of slotBytes, aligned for any object of that size.
    void* take();
    /// Gives back a slot from take().
    void give(void* slot);
    size_t slotBytes() const { return slot_; }

private:
    static constexpr size_t kSlotsPerBlock = 256;
    size_t slot_;
    std::mutex mutex_;
    std::vector<char*> blocks_; // kept for the whole run: slots are reused, never returned
    std::vector<char*> free_;   // highest address first once sorted
    bool sorted_ = true;
};

} // namespace ly
