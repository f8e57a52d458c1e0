#pragma once
/// The pointer-event handler list of an on-screen element, for behaviours that sit elsewhere
/// and want an element's raw presses, drags and releases (a steering wheel whose picture is on
/// the canvas). Behaviours on the element's own node can simply override onPointerPress /
/// onPointerDrag / onPointerRelease instead.
///   auto* h = element.getComponent<PointerHandlers>();
///   if (!h) h = element.addComponent<PointerHandlers>();
///   h->press.add(this, [this](const PointerEvent& e) { press(e.position); });
/// In data it needs no fields: { "type": "PointerHandlers" }.
#include "platform/Component.h"
#include "platform/ui/UiEvent.h"

namespace ly {

class TypeRegistry;

class PointerHandlers : public Component {
public:
    UiEvent<const PointerEvent&> press, drag, release;

    static void registerType(TypeRegistry& r);
    void onPointerPress(const PointerEvent& e) override { press.invoke(e); }
    void onPointerDrag(const PointerEvent& e) override { drag.invoke(e); }
    void onPointerRelease(const PointerEvent& e) override { release.invoke(e); }
};

} // namespace ly
