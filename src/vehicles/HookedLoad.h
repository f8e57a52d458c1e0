#pragma once
/// A load that can hang on a machine's hook, as a machine's recovery sees it: whether it hangs
/// now, and letting it go. The crane's loads implement it, so the vehicles never see their class.
namespace ly {

class HookedLoad {
public:
    virtual ~HookedLoad() = default;
    /// True while the load hangs on the hook.
    virtual bool hanging() const = 0;
    /// Lets go of it (as its release button does).
    virtual void letGo() = 0;
};

} // namespace ly
