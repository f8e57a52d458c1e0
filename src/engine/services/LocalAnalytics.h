#pragma once
// The local analytics and messaging provider. Events go to the log and to a bounded queue table
// in the game's SQLite store (name, time, run id; the oldest are dropped past the limit), ready
// to be sent on by a real service later. The dependency check runs on a thread of its own; its
// outcome is handed back on the game thread at the first frame `checkDelay` seconds of real
// frame time on, so that headless runs stay the same from run to run. The messaging registration
// token is made once per installation, kept in a database file of its own that only this user
// may read, and handed only to subscribers.
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Module.h"
#include "engine/services/ServiceConfig.h"
#include "engine/store/LocalDb.h"
#include "platform/Analytics.h"

namespace ly {

class LocalAnalytics : public Module, public Analytics {
public:
    /// queuePath: the store's database file; tokenPath: the token's own file ("" keeps either
    /// in memory for the run).
    LocalAnalytics(AnalyticsConfig config, const std::string& queuePath, const std::string& tokenPath);
    ~LocalAnalytics() override; ///< joins the check threads
    const char* name() const override { return "analytics"; }
    void configure(const AnalyticsConfig& c) { config_ = c; }

    void checkAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void logEvent(std::string_view name) override;
    void onTokenReceived(std::function<void(const void*, const TokenReceivedEventArgs&)> fn) override;

    /// Hands finished checks and due tokens to their callers (frame start, game thread).
    void pollEvents(Engine& e) override;
    /// "analytics": this run's events in order; "analyticsQueue": what the store holds.
    void dump(Scene&, nlohmann::ordered_json& out) override;

    /// The events in the store's queue, oldest first.
    std::vector<std::string> queuedEvents();
    /// The thread the last dependency check ran on.
    std::thread::id lastCheckThread();

private:
    struct Check {
        std::thread worker;
        std::future<DependencyStatus> status;
        std::function<void(DependencyStatus)> done;
        double dueAt = 0;
    };
    struct Subscriber {
        std::function<void(const void*, const TokenReceivedEventArgs&)> fn;
        double dueAt = 0;
    };
    const std::string& token();
    /// On a check thread: is the queue table there and usable (made again when it is gone)?
    static DependencyStatus checkQueue(const std::string& path);

    AnalyticsConfig config_;
    LocalDb db_, tokenDb_;
    std::string queuePath_, runId_, token_;
    std::vector<std::string> events_;
    std::vector<Subscriber> subscribers_;
    double now_ = 0;
    std::vector<Check> checks_;
    std::mutex mutex_; // guards checkThread_, written by the workers
    std::thread::id checkThread_;
};

} // namespace ly
