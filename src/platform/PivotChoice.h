#pragma once
/// A follower (the yard's exterior camera) that circles either the truck's or the crane's pivot.
/// The power and mode controller picks the pivot of the machine it starts through this, without
/// knowing the follower's class.
namespace ly {

class PivotChoice {
public:
    virtual ~PivotChoice() = default;
    /// true: circle the truck's pivot; false: the crane's.
    virtual void followTruck(bool truck) = 0;
};

} // namespace ly
