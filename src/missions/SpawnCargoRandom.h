#pragma once
/// The forklift level's load dispenser: creates one load at a time from templates at a random
/// spawn point, and places and shows the one finish target at another.
#include <vector>

#include "platform/Asset.h"
#include "platform/Component.h"
#include "platform/Instance.h"
#include "platform/Object.h"

namespace ly {

class Node;
class TypeRegistry;

class SpawnCargoRandom : public Behaviour {
public:
    static SharedInstance<SpawnCargoRandom> Instance;

    std::vector<Ref<Node>> spawnPoints; ///< places for loads and the finish target (position, rotation)
    std::vector<Prefab> cargoPrefabs;   ///< load templates: tagged "Cargo", with a StartTimerDown trigger
    Ref<Node> finishPrefabs;            ///< the level's one finish target, reused for every delivery

    /// Creates a new load at a random spawn point.
    void spawnCargo();
    /// Shows the finish target at a random spawn point.
    void spawnFinish();

    void onCreate() override;
    static void registerType(TypeRegistry& r);

private:
    int drawAvoiding(int taken) const;

    int spawnPointIndexC = 0; // spawn point of the newest load
    int spawnPointIndexF = 0; // spawn point of the finish target
};

} // namespace ly
