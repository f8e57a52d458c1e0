/*
 * Places a random load at a random spawn point, and later the finish target at another, with each
 * draw trying to avoid the other's point. Creation resets the shared pick-up count, spawns the
 * first load and hides the finish. spawnFinish then shows and moves it. The two stored indices
 * link the steps: each method reads the other's last index and writes its own.
 */
#include "missions/SpawnCargoRandom.h"

#include "missions/StartTimerDown.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Reflect.h"
#include "platform/World.h"

namespace ly {

SharedInstance<SpawnCargoRandom> SpawnCargoRandom::Instance;

void SpawnCargoRandom::registerType(TypeRegistry& r) {
    LY_TYPE(r, SpawnCargoRandom)
        LY_FIELDS(spawnPoints, cargoPrefabs, finishPrefabs)
        LY_STATES(spawnPointIndexC, spawnPointIndexF)
        LY_METHODS(spawnCargo, spawnFinish)
        .validate([](SpawnCargoRandom& s, std::vector<FieldProblem>& out) {
            if (s.spawnPoints.empty()) out.push_back({"spawnPoints", "needs at least one spawn point"});
            if (s.cargoPrefabs.empty()) out.push_back({"cargoPrefabs", "needs at least one load template"});
            if (!s.finishPrefabs) out.push_back({"finishPrefabs", "needs the level's finish target"});
        });
}

void SpawnCargoRandom::onCreate() {
    Instance.set(this);
    // A level starts with no pick-ups counted, whatever the last level left behind.
    StartTimerDown::count = 0;
    spawnCargo();
    if (finishPrefabs) finishPrefabs->setActive(false);
}

// One re-draw when the point is taken; the second draw stands even if it is taken again.
int SpawnCargoRandom::drawAvoiding(int taken) const {
    // Callers check for an empty list first, as there is no valid index to draw then. With a
    // single point both draws give 0, so load and finish share it; redrawing until free would
    // never end.
    int n = int(spawnPoints.size());
    int i = Random::range(0, n);
    if (i == taken) i = Random::range(0, n);
    return i;
}

void SpawnCargoRandom::spawnCargo() {
    if (spawnPoints.empty() || cargoPrefabs.empty()) {
        Log::line("SpawnCargoRandom: no load can be placed without spawn points and load templates");
        return;
    }
    // The index is stored before the node is checked, so it stays changed even when the point is
    // gone and nothing is placed.
    spawnPointIndexC = drawAvoiding(spawnPointIndexF);
    int t = Random::range(0, int(cargoPrefabs.size()));
    Node* at = spawnPoints[size_t(spawnPointIndexC)].get();
    if (!at) {
        Log::line("SpawnCargoRandom: spawn point " + std::to_string(spawnPointIndexC) + " is gone");
        return;
    }
    // Every call makes a new load; earlier ones are not removed here.
    World::instantiate(cargoPrefabs[size_t(t)], at->position(), at->rotation());
}

void SpawnCargoRandom::spawnFinish() {
    if (!finishPrefabs) {
        Log::line("Please insert prefab 'targetForCargo'");
        return;
    }
    // Shown before the spawn points are checked, so without a usable point the target still
    // appears, at its old position.
    finishPrefabs->setActive(true);
    if (spawnPoints.empty()) {
        Log::line("SpawnCargoRandom: the finish target cannot be placed without spawn points");
        return;
    }
    spawnPointIndexF = drawAvoiding(spawnPointIndexC);
    // Only the position is taken, so the target keeps its own rotation, whereas a load also takes
    // the point's.
    if (Node* at = spawnPoints[size_t(spawnPointIndexF)].get()) finishPrefabs->setPosition(at->position());
}

} // namespace ly
