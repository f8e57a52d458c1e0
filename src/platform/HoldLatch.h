#pragma once
/// Press-and-hold on-screen buttons: the button's press handler sets a flag of the machine, its
/// release handler clears it, and while the flag is set the machine runs the motion every frame
/// as if its keys were held.
///   class Arm : public Behaviour {
///   public:
///       LY_HOLD_BUTTON(kolukaldir, kolkaldirdur, raising)  // two public handlers
///       void onFrame() override { runHeldMotions(*this, kHeld); }
///   private:
///       bool raising = false;
///       static constexpr HeldMotion<Arm> kHeld[] = {{&Arm::raising, &Arm::raiseStep}};
///   };
#include <cstddef>

namespace ly {

/// Declares a button's press and release handlers over one flag member.
#define LY_HOLD_BUTTON(press, release, flag) \
    void press() { flag = true; }            \
    void release() { flag = false; }

/// A hold flag and the motion step it runs.
template <class C> struct HeldMotion {
    bool C::*flag;
    void (C::*step)();
};

/// Runs, in table order, the step of every motion whose flag is set.
template <class C, std::size_t N> void runHeldMotions(C& self, const HeldMotion<C> (&table)[N]) {
    for (const HeldMotion<C>& m : table)
        if (self.*m.flag) (self.*m.step)();
}

} // namespace ly
