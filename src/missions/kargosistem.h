#pragma once
/// A drop zone of the crane levels: counts the loads that enter it by their tag into the
/// level's shared count, removes some kinds, and at the quota activates the finish object
/// (or, for a "gorevli" load, the task object).
#include <cstdint>

#include "platform/Component.h"
#include "platform/Object.h"

namespace ly {

class Node;
class TypeRegistry;

class kargosistem : public Behaviour {
public:
    int32_t kargosayisi = 0; ///< the quota
    int32_t sayi = 0;        ///< this zone's copy of the shared count
    Ref<Node> finish;        ///< activated at the quota by most loads
    Ref<Node> gorev;         ///< activated at the quota by a "gorevli" load

    void onFirstFrame() override;
    void onFrame() override;
    void onTriggerEnter(Collider& other) override;
    static void registerType(TypeRegistry& r);

private:
    void quotaReached(Node* show);
};

} // namespace ly
