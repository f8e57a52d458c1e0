/*
 * Turns overlaps between triggers and other colliders into enter, stay and leave calls. Broadphase
 * callbacks keep triggerPairs_ current, with pairAt_ holding each pair's index; collect reads the
 * contacts of those pairs into current_, sorted and without duplicates. Dispatch then compares
 * current_ with previous_, the set of the last dispatch, so collect has to run first in each step.
 * Pairs of colliders that go away move from previous_ to pendingLeaves_, delivered by the next
 * dispatch or on destruction.
 */
#include "engine/physics/TriggerTracker.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/ColliderBackend.h"
#include "platform/Node.h"
#include "platform/Reflect.h"

namespace ly {

namespace {
bool isTrigger(const btBroadphaseProxy* p) {
    return static_cast<const btCollisionObject*>(p->m_clientObject)->getUserIndex() == kTriggerObject;
}
uint64_t idsOf(const btBroadphaseProxy* a, const btBroadphaseProxy* b) {
    // The order of the arguments must not matter: ids (7, 3) and (3, 7) both give 3 in the high
    // half and 7 in the low.
    auto lo = uint32_t(std::min(a->m_uniqueId, b->m_uniqueId));
    auto hi = uint32_t(std::max(a->m_uniqueId, b->m_uniqueId));
    return uint64_t(lo) << 32 | hi;
}
} // namespace

btBroadphasePair* TriggerTracker::addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) {
    if (!isTrigger(a) && !isTrigger(b)) return nullptr;
    uint64_t ids = idsOf(a, b);
    if (auto it = pairAt_.find(ids); it != pairAt_.end()) {
        triggerPairs_[it->second] = {ids, a, b};
        return nullptr;
    }
    pairAt_[ids] = triggerPairs_.size();
    triggerPairs_.push_back({ids, a, b});
    return nullptr;
}

void* TriggerTracker::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher*) {
    auto it = pairAt_.find(idsOf(a, b));
    if (it == pairAt_.end()) return nullptr;
    size_t i = it->second;
    pairAt_.erase(it);
    // The last entry fills the gap, so with four entries removing index 1 moves index 3 there. If
    // the removed entry is the last, this is skipped, or its erased key would return to pairAt_.
    if (i + 1 != triggerPairs_.size()) {
        triggerPairs_[i] = triggerPairs_.back();
        pairAt_[triggerPairs_[i].ids] = i;
    }
    triggerPairs_.pop_back();
    return nullptr;
}

void TriggerTracker::removeOverlappingPairsContainingProxy(btBroadphaseProxy* p, btDispatcher*) {
    std::erase_if(triggerPairs_, [p](const ProxyPair& e) { return e.a == p || e.b == p; });
    reindex();
}

void TriggerTracker::reindex() {
    pairAt_.clear();
    for (size_t i = 0; i < triggerPairs_.size(); ++i) pairAt_[triggerPairs_[i].ids] = i;
}

void TriggerTracker::collect(btOverlappingPairCache& pairs, const BulletWorld& world) {
    current_.clear();
    for (const ProxyPair& e : triggerPairs_) {
        btBroadphasePair* bp = pairs.findPair(e.a, e.b);
        if (!bp || !bp->m_algorithm) continue;
        // Bullet appends to this array, so without the reset the previous pair's manifolds would
        // be read again.
        manifolds_.resize(0);
        bp->m_algorithm->getAllContactManifolds(manifolds_);
        for (int i = 0; i < manifolds_.size(); ++i) collectManifold(manifolds_[i], world);
    }
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Pair& x, const Pair& y) { return x.sameAs(y); }),
                   current_.end());
}

void TriggerTracker::collectManifold(const btPersistentManifold* m, const BulletWorld& world) {
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* b = m->getBody1();
    bool ta = a->getUserIndex() == kTriggerObject, tb = b->getUserIndex() == kTriggerObject;
    if (ta == tb) return; // triggers do not report triggers
    const btCollisionObject* trigger = ta ? a : b;
    const btCollisionObject* other = ta ? b : a;
    ColliderBackend* t = world.colliderBackendOf(trigger, -1);
    if (!t) return;
    int lastPart = -2; // the points of one collider in a body's shape name it once
    for (int k = 0; k < m->getNumContacts(); ++k) {
        const btManifoldPoint& p = m->getContactPoint(k);
        int part = ta ? p.m_index1 : p.m_index0;
        // A distance above 0 is a gap, not a touch. Only runs of one part are skipped: parts 0, 1,
        // 0 add a pair twice, and collect removes the repeat.
        if (p.getDistance() > 0 || part == lastPart) continue;
        ColliderBackend* o = world.colliderBackendOf(other, part);
        if (!o) continue;
        lastPart = part;
        // Colliders without an owner are not taken for one body, though two nulls would compare
        // equal.
        if (t->owner() && o->owner() == t->owner()) continue; // its own body (welded too)
        current_.push_back({t->serial(), o->serial(), &t->component(), &o->component()});
    }
}

// Relies on deliver having checked both refs. The kind pointer is stored as it is, so it must
// outlive the event.
void TriggerTracker::record(const Pair& p, const char* kind) {
    constexpr size_t kKept = 256;
    Engine* e = Engine::current();
    events_.push_back({e ? e->time().frameCount : 0, kind, p.triggerRef->node().path(),
                       p.otherRef->node().path()});
    if (events_.size() > kKept) events_.pop_front();
}

std::vector<std::pair<std::string, std::string>> TriggerTracker::overlaps() const {
    std::vector<std::pair<std::string, std::string>> out;
    // After a dispatch previous_ holds the newest set; pairs with a side destroyed since are left
    // out.
    for (auto& p : previous_)
        if (p.triggerRef && p.otherRef)
            out.emplace_back(p.triggerRef->node().path(), p.otherRef->node().path());
    return out;
}

void TriggerTracker::deliver(const Pair& p, Hook hook, bool needActive) {
    Collider* t = p.triggerRef.get();
    Collider* o = p.otherRef.get();
    if (!t || !o) return;
    if (needActive && !(t->isActiveAndEnabled() && o->isActiveAndEnabled())) return;
    // The bits match triggerHooks: 1 enter, 2 stay, 4 leave. Stays are not recorded.
    uint8_t bit = 2;
    if (hook == &Component::onTriggerEnter) record(p, "enter"), bit = 1;
    else if (hook == &Component::onTriggerLeave) record(p, "leave"), bit = 4;
    // Only components whose class has the hook are called (most trigger zones only count
    // what enters and leaves, and a stay comes each step for everything inside).
    Node& n = t->node();
    // Handles are gathered before any call because a handler may add or remove components, which
    // would upset a walk by index.
    std::vector<RefBase> targets;
    for (size_t i = 0; i < n.componentCount(); ++i) {
        Component* c = n.component(i);
        if (!c->type() || (c->type()->triggerHooks & bit)) targets.emplace_back(c);
    }
    if (targets.empty()) return;
    for (auto& r : targets) {
        auto* c = static_cast<Component*>(r.object());
        if (!c || c->destroyPending() || !c->isActiveAndEnabled()) continue;
        (c->*hook)(*o);
        // The call may have disabled or destroyed either side: stop if so.
        if (!p.triggerRef || !p.otherRef) return;
        if (needActive && !(t->isActiveAndEnabled() && o->isActiveAndEnabled())) return;
    }
}

void TriggerTracker::dispatch() {
    std::vector<Pair> leaves = std::move(pendingLeaves_), enters, stays;
    pendingLeaves_.clear();
    size_t i = 0, j = 0;
    while (i < previous_.size() || j < current_.size()) {
        // Merge of two sorted lists: with previous_ {A, B} and current_ {B, C}, A leaves, B stays
        // and C enters.
        if (j == current_.size() || (i < previous_.size() && previous_[i] < current_[j]))
            leaves.push_back(previous_[i++]);
        else if (i == previous_.size() || current_[j] < previous_[i])
            enters.push_back(current_[j++]);
        else
            stays.push_back(current_[j++]), ++i;
    }
    // The new set is in place before any game code runs, so removals during the calls see it.
    previous_ = current_;
    for (auto& p : leaves) deliver(p, &Component::onTriggerLeave, false);
    for (auto& p : enters) deliver(p, &Component::onTriggerEnter, true);
    for (auto& p : stays) deliver(p, &Component::onTriggerStay, true);
}

void TriggerTracker::colliderRemoved(const Collider& c) {
    const uint64_t s = c.serial();
    for (auto& p : previous_)
        if (p.involves(s)) pendingLeaves_.push_back(p);
    // Without this the next dispatch would report the leave twice. A pair that overlaps again by
    // then gets a leave, then an enter.
    std::erase_if(previous_, [s](const Pair& p) { return p.involves(s); });
}

void TriggerTracker::colliderDestroyed(const Collider& c) {
    colliderRemoved(c);
    const uint64_t s = c.serial();
    std::vector<Pair> now;
    for (auto& p : pendingLeaves_)
        if (p.involves(s)) now.push_back(p);
    // Removed before the calls, so that a handler that reaches this tracker again neither repeats
    // these leaves nor changes the list being walked.
    std::erase_if(pendingLeaves_, [s](const Pair& p) { return p.involves(s); });
    for (auto& p : now) deliver(p, &Component::onTriggerLeave, false);
}

// Forgets everything without leave calls, even for pairs still overlapping.
void TriggerTracker::clear() {
    triggerPairs_.clear();
    pairAt_.clear();
    events_.clear();
    current_.clear();
    previous_.clear();
    pendingLeaves_.clear();
}

} // namespace ly
