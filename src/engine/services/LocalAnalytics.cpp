/*
 * Stores events in a SQLite queue, checks that queue on worker threads, and hands out a messaging
 * token kept in a second database. Checks and token subscriptions each get a due time counted from
 * now_; pollEvents() takes out those that are due and calls them back on its own thread. A worker
 * uses copies of what it needs and its own database connection, and the one member it writes,
 * checkThread_, is guarded by mutex_.
 */
#include "engine/services/LocalAnalytics.h"

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/Engine.h"

namespace ly {

// Indexed by the enumerator's value, so the names must keep the enum's order; statusNamed() reads
// the same table backwards.
const char* dependencyStatusName(DependencyStatus s) {
    static const char* names[] = {"Available",          "UnavailableDisabled",
                                  "UnavailableInvalid", "UnavailableMissing",
                                  "UnavailablePermission", "UnavailableUpdateRequired",
                                  "UnavailableUpdating", "UnavailableOther"};
    return names[int(s)];
}

namespace {
const char* kQueueTable = "CREATE TABLE IF NOT EXISTS analytics_queue (id INTEGER PRIMARY KEY "
                          "AUTOINCREMENT, name TEXT NOT NULL, time REAL NOT NULL, run TEXT NOT NULL);";

// Two digits a byte: 8 bytes give 16 characters, 32 give 64. The buffer holds the two digits and
// the terminating null.
std::string randomHex(int bytes) {
    std::random_device rd; // the system's entropy source
    std::string out;
    char buf[3];
    for (int i = 0; i < bytes; ++i) {
        std::snprintf(buf, sizeof buf, "%02x", unsigned(rd() & 0xff));
        out += buf;
    }
    return out;
}

// Splits the list and keeps the order in both parts. Items are moved because a Check holds a
// thread and a future, which cannot be copied.
template <class T> std::vector<T> takeDue(std::vector<T>& list, double now) {
    std::vector<T> due, later;
    for (auto& x : list) (x.dueAt <= now ? due : later).push_back(std::move(x));
    list = std::move(later);
    return due;
}

// An unknown or misspelt name gives UnavailableOther, never Available. The loop relies on that
// enumerator being the last.
DependencyStatus statusNamed(const std::string& n) {
    for (int i = 0; i <= int(DependencyStatus::UnavailableOther); ++i)
        if (n == dependencyStatusName(DependencyStatus(i))) return DependencyStatus(i);
    return DependencyStatus::UnavailableOther;
}
} // namespace

// queuePath_ is left empty when the queue fell back to memory, which checkQueue() takes as nothing
// to check. db_ is declared before queuePath_, so it is open by the time it is asked.
LocalAnalytics::LocalAnalytics(AnalyticsConfig config, const std::string& queuePath,
                               const std::string& tokenPath)
    : config_(std::move(config)), db_(queuePath, 0), // an event lost to a power cut is no loss
      tokenDb_(tokenPath, LocalDb::Durable | LocalDb::OwnerOnly),
      queuePath_(db_.persistent() ? queuePath : ""), runId_(randomHex(8)) {
    db_.run(kQueueTable);
    if (Engine* e = Engine::current()) {
        if (db_.inMemoryOnly())
            e->log("Analytics: cannot use " + queuePath + "; events are kept for this run only");
        if (tokenDb_.inMemoryOnly())
            e->log("Messaging: cannot use " + tokenPath + "; the registration lasts this run only");
    }
    // The check on id holds the table to a single row.
    tokenDb_.run("CREATE TABLE IF NOT EXISTS messaging_token (id INTEGER PRIMARY KEY "
                 "CHECK (id = 1), token TEXT NOT NULL);");
}

LocalAnalytics::~LocalAnalytics() {
    // Destroying a thread that is still joinable ends the program, and the workers use mutex_.
    // Callbacks not yet due are dropped.
    for (auto& c : checks_) c.worker.join();
}

// --- Dependency check ------------------------------------------------------------------------

void LocalAnalytics::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
    std::promise<DependencyStatus> promise;
    Check c;
    c.status = promise.get_future();
    c.done = std::move(done);
    c.dueAt = now_ + config_.checkDelay;
    // A device whose services are unavailable is played by the configuration; otherwise the
    // worker checks (and repairs) what this provider depends on, its queue table.
    DependencyStatus configured = statusNamed(config_.dependencyStatus);
    c.worker = std::thread([this, configured, path = queuePath_, p = std::move(promise)]() mutable {
        {
            // Written before the promise is kept, so whoever has the status also finds the right
            // thread id.
            std::lock_guard lock(mutex_);
            checkThread_ = std::this_thread::get_id();
        }
        p.set_value(configured == DependencyStatus::Available ? checkQueue(path) : configured);
    });
    checks_.push_back(std::move(c));
}

DependencyStatus LocalAnalytics::checkQueue(const std::string& path) {
    if (path.empty()) return DependencyStatus::Available; // the queue lives in memory this run
    LocalDb probe(path); // a connection of the worker's own
    if (!probe.persistent()) return DependencyStatus::UnavailableMissing;
    // COUNT(*) gives a row even for an empty table, so no text means the query failed; the table
    // is then made again.
    if (probe.text("SELECT COUNT(*) FROM analytics_queue;")) return DependencyStatus::Available;
    return probe.run(kQueueTable) ? DependencyStatus::Available : DependencyStatus::UnavailableInvalid;
}

std::thread::id LocalAnalytics::lastCheckThread() {
    std::lock_guard lock(mutex_);
    return checkThread_;
}

// --- Events ----------------------------------------------------------------------------------

void LocalAnalytics::logEvent(std::string_view name) {
    std::string n(name);
    events_.push_back(n);
    if (Engine* e = Engine::current()) e->log("Analytics event: " + n);
    double at = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The insert and the trim go in together. With a limit of 3 and ids 1 to 3 stored, the new id
    // 4 keeps 4, 3 and 2 and drops 1. AUTOINCREMENT does not reuse ids, so id order is age order.
    db_.run("BEGIN;");
    db_.run("INSERT INTO analytics_queue (name, time, run) VALUES (?, ?, ?);", {n, at, runId_});
    db_.run("DELETE FROM analytics_queue WHERE id NOT IN "
            "(SELECT id FROM analytics_queue ORDER BY id DESC LIMIT ?);",
            {int64_t(config_.queueLimit)});
    db_.run("COMMIT;");
}

std::vector<std::string> LocalAnalytics::queuedEvents() {
    std::vector<std::string> out;
    for (auto& r : db_.rows("SELECT name FROM analytics_queue ORDER BY id;"))
        out.push_back(std::get<std::string>(r[0]));
    return out;
}

// --- Messaging -------------------------------------------------------------------------------

const std::string& LocalAnalytics::token() {
    // Looks in memory, then in the database, and makes a token if neither has one. REPLACE lets it
    // take the place of an empty one stored under id 1.
    if (!token_.empty()) return token_;
    if (auto t = tokenDb_.text("SELECT token FROM messaging_token WHERE id = 1;")) token_ = *t;
    if (token_.empty()) {
        token_ = randomHex(32);
        tokenDb_.run("INSERT OR REPLACE INTO messaging_token (id, token) VALUES (1, ?);", {token_});
    }
    return token_;
}

void LocalAnalytics::onTokenReceived(std::function<void(const void*, const TokenReceivedEventArgs&)> fn) {
    // Each subscription is called once: pollEvents() takes it off the list when it is due.
    subscribers_.push_back({std::move(fn), now_ + config_.tokenDelay});
}

// --- Frame -----------------------------------------------------------------------------------

void LocalAnalytics::pollEvents(Engine& e) {
    now_ = e.time().unscaledTime;
    // Taken out first: a callback may start another check or subscribe again.
    for (auto& c : takeDue(checks_, now_)) {
        // Blocks if the worker is slower than the delay, so the outcome still arrives on the frame
        // it was due.
        DependencyStatus status = c.status.get(); // the worker is done or about to be
        c.worker.join();
        c.done(status);
    }
    // Cast to Analytics before it becomes a void pointer: with two base classes the addresses may
    // differ, and a receiver can then cast it back to Analytics.
    for (auto& s : takeDue(subscribers_, now_)) s.fn(static_cast<Analytics*>(this), TokenReceivedEventArgs{token()});
}

void LocalAnalytics::dump(Scene&, nlohmann::ordered_json& out) {
    if (events_.empty()) return; // a run without events dumps as it did before the service
    out["analytics"] = events_;
    auto n = db_.text("SELECT COUNT(*) FROM analytics_queue;");
    // The stored count can exceed this run's events, as the queue also holds those of earlier
    // runs.
    out["analyticsQueue"] = {{"stored", n ? std::stoi(*n) : 0},
                             {"limit", config_.queueLimit},
                             {"persistent", db_.persistent()}};
}

} // namespace ly
