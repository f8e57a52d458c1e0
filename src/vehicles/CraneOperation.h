#pragma once
/// What the power and mode controller switches on the crane it powers: crane operation on and
/// off, and whether the hook is stowed. The crane's controller implements it, so the vehicles
/// never see the crane's classes.
namespace ly {

class CraneOperation {
public:
    virtual ~CraneOperation() = default;
    /// Crane operation on or off; the crane answers its keys only while it is on.
    virtual void setOnOffCrane(bool on) = 0;
    /// True while the hook is stowed on the boom head.
    virtual bool hookStowed() const = 0;
    /// True while crane operation is on.
    virtual bool craneOn() const = 0;
};

} // namespace ly
