#pragma once
/// On every load the crane can lift: shows the hook icon and the attach button while the hook is
/// in reach, joins the load to the hook's body with a fixed joint, and draws the four slings.
#include "platform/Asset.h"
#include "platform/Component.h"
#include "platform/Material.h"
#include "platform/Object.h"
#include "vehicles/HookedLoad.h"

namespace ly {

class Image;
class KeyController;
class Node;
class RigidBody;
class TypeRegistry;

class Props : public Behaviour, public HookedLoad {
public:
    Ref<KeyController> keyControllerScript; ///< cargoCapture attaches and detaches
    Ref<Image> imageHook;                   ///< hook icon, shown while the hook is in reach
    bool cargoCapture_Bool = true;          ///< the load is free (false while attached)
    Ref<RigidBody> hookCraneR;              ///< the hook's body the load's joint connects to
    Ref<Node> pointHook;                    ///< carries the slings' line strip while attached
    Ref<Node> pointHookCargo;               ///< upper end of the four slings
    Ref<Node> pointCargo1, pointCargo2, pointCargo3, pointCargo4; ///< lower ends, on the load
    Asset<Material> matLineRen;             ///< slings' material
    Ref<Node> butonac;                      ///< the touch attach button

    void bagla();
    void kes();
    void LineHook();
    void LineHookOf();

    bool hanging() const override { return !cargoCapture_Bool; }
    void letGo() override { kes(); }

    void onFrame() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerLeave(Collider& other) override;

    static void registerType(TypeRegistry& r);

private:
    void reach(Collider& other, bool inside);

    bool onKey = false;
    bool lineHook_Bool = false;
};

} // namespace ly
