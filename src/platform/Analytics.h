#pragma once
/// The analytics and push-messaging service of one provider: its on-device dependency check,
/// events by name, and the messaging registration token.
#include <functional>
#include <string>
#include <string_view>

namespace ly {

/// The outcome of the dependency check.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther
};
/// "Available", "UnavailableMissing", ...
const char* dependencyStatusName(DependencyStatus s);

/// What the registration-token notification carries.
struct TokenReceivedEventArgs {
    std::string Token; ///< secret to the installation: never log, show or store it elsewhere
};

class Analytics {
public:
    virtual ~Analytics() = default;
    /// Starts checking (and repairing) the service's dependencies off the frame loop; `done` is
    /// called later on the game thread with the outcome.
    virtual void checkAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    /// Logs an event with a name and no parameters.
    virtual void logEvent(std::string_view name) = 0;
    /// Subscribes to the registration-token notification; the token arrives on a later frame on
    /// the game thread (the sender argument is the service itself).
    virtual void onTokenReceived(std::function<void(const void* sender, const TokenReceivedEventArgs&)> fn) = 0;
};

} // namespace ly
