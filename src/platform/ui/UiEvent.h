#pragma once
/// A list of code listeners of an on-screen element's event (a toggle's value change, a
/// pointer press). Each listener belongs to an owner component; once that owner is gone the
/// listener is skipped and dropped, so nothing dangles.
///   toggle->valueChanged.add(this, [this](bool on) { ToggleSound(on); });
#include <functional>
#include <utility>
#include <vector>

#include "platform/Object.h"

namespace ly {

template <class... Args>
class UiEvent {
public:
    using Fn = std::function<void(Args...)>;
    /// Adds a listener; existing ones stay and are called first.
    void add(const Object* owner, Fn fn) { entries_.push_back({RefBase(owner), std::move(fn)}); }
    /// Removes every listener of an owner.
    void remove(const Object* owner) {
        std::erase_if(entries_, [owner](const Entry& e) { return e.owner.object() == owner; });
    }
    size_t size() const { return entries_.size(); }
    /// Calls every live listener in the order they were added.
    void invoke(Args... args) {
        std::erase_if(entries_, [](const Entry& e) { return !e.owner; });
        auto copy = entries_; // a listener may add or remove listeners
        for (auto& e : copy)
            if (e.owner) e.fn(args...);
    }

private:
    struct Entry {
        RefBase owner;
        Fn fn;
    };
    std::vector<Entry> entries_;
};

} // namespace ly
