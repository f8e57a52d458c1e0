#pragma once
/// Timed sequences as coroutines: a behaviour starts one by name and it reads as a script,
///   Sequence StartEngineIE() { co_await wait(0.5f); ... }
/// A sequence runs at once up to its first wait; later parts resume in the frame's sequence phase.
/// Waits count scaled game time, so they hold while the time scale is 0.
#include <coroutine>
#include <exception>
#include <utility>

namespace ly {

class Sequence {
public:
    enum class WaitKind { None, Seconds, Frame };
    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double resumeAt = 0; ///< game time at which a Seconds wait is over
        long suspendedFrame = -1;
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) { reset(); h_ = std::exchange(o.h_, {}); }
        return *this;
    }
    ~Sequence() { reset(); }
    Handle handle() const { return h_; }
    bool done() const { return !h_ || h_.done(); }
    void reset() { if (h_) h_.destroy(); h_ = {}; }

private:
    Handle h_;
};

namespace detail {
void markWait(Sequence::promise_type& p, Sequence::WaitKind kind, float seconds);
}

/// Suspends for this many seconds of scaled game time.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const {
        detail::markWait(h.promise(), Sequence::WaitKind::Seconds, seconds);
    }
    void await_resume() const noexcept {}
};
/// Suspends until the next frame.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const {
        detail::markWait(h.promise(), Sequence::WaitKind::Frame, 0);
    }
    void await_resume() const noexcept {}
};
inline WaitSeconds wait(float seconds) { return {seconds}; }
inline WaitFrame nextFrame() { return {}; }

} // namespace ly
