#pragma once
/// A drop zone of the truck levels: counts loads tagged "Cargo" or "kargo2" into the level's
/// shared count. A "Cargo" load closes the zone for good (its trigger volume is removed) and,
/// at the quota, takes the vehicle's and the crane's controls away.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Object.h"

namespace ly {

class Node;
class TypeRegistry;

class kargosistem1 : public Behaviour {
public:
    int32_t kargosayisi = 0; ///< the quota
    int32_t sayi = 0;        ///< this zone's copy of the shared count
    Ref<Node> finish;        ///< activated at the quota
    Ref<Node> arackontrol;   ///< the vehicle's controls, hidden at the quota by a "Cargo" load
    Ref<Node> vinckontrol;   ///< the crane's controls, likewise

    void onFirstFrame() override;
    void onFrame() override;
    void onTriggerEnter(Collider& other) override;
    static void registerType(TypeRegistry& r);

private:
    void close();
    bool closed_ = false; // the trigger volume is gone: entries in the same step count no more
};

} // namespace ly
