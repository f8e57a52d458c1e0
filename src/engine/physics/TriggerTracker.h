#pragma once
// Trigger overlaps, diffed step by step into enter, stay and leave calls. The calls are made
// after the world step, outside Bullet, on the components of the trigger's own node; handles are
// re-checked after every call since a handler may disable or destroy anything.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <string>
#include <vector>

#include "platform/Collider.h"
#include "platform/Object.h"

namespace ly {

class BulletWorld;

class TriggerTracker : public btOverlappingPairCallback {
public:
    /// Reads this step's overlaps (contacts at distance <= 0) from the contacts of the
    /// broadphase pairs that hold a trigger.
    void collect(btOverlappingPairCache& pairs, const BulletWorld& world);

    // Told by the broadphase of every pair made and dropped (as the world's ghost-pair
    // callback): only pairs with a trigger are kept, so collecting never looks at the rest.
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override;
    void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher*) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* p, btDispatcher*) override;
    /// Leaves (including those of removed colliders), then enters, then stays.
    void dispatch();
    /// A collider left the simulation (disabled or deactivated): its pairs leave at the next
    /// dispatch.
    void colliderRemoved(const Collider& c);
    /// A collider is being destroyed: its pending leaves are delivered at once, while it exists.
    void colliderDestroyed(const Collider& c);
    void clear();

    /// An enter or a leave as it was delivered, kept for the run's dump (the newest 256).
    struct Event {
        long frame;
        const char* kind; ///< "enter" or "leave"
        std::string trigger, other; ///< object paths
    };
    const std::deque<Event>& events() const { return events_; }
    /// Object paths of the pairs overlapping now, trigger first.
    std::vector<std::pair<std::string, std::string>> overlaps() const;

private:
    struct Pair {
        uint64_t trigger = 0, other = 0; // serials: stable order, never reused
        Ref<Collider> triggerRef, otherRef;
        bool operator<(const Pair& o) const {
            return trigger != o.trigger ? trigger < o.trigger : other < o.other;
        }
        bool sameAs(const Pair& o) const { return trigger == o.trigger && other == o.other; }
        bool involves(uint64_t s) const { return trigger == s || other == s; }
    };
    using Hook = void (Component::*)(Collider&);
    void deliver(const Pair& p, Hook hook, bool needActive);
    void record(const Pair& p, const char* kind);
    void collectManifold(const btPersistentManifold* m, const BulletWorld& world);
    std::vector<Pair> current_, previous_, pendingLeaves_;
    // Broadphase pairs with a trigger, walked every step (a flat list), found by the proxies'
    // unique ids.
    struct ProxyPair {
        uint64_t ids;
        btBroadphaseProxy* a;
        btBroadphaseProxy* b;
    };
    std::vector<ProxyPair> triggerPairs_;
    std::unordered_map<uint64_t, size_t> pairAt_;
    void reindex();
    btManifoldArray manifolds_;
    std::deque<Event> events_;
};

} // namespace ly
