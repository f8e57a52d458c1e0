#pragma once
/// Base of what is drawn on the canvas (Image, Text). A graphic is drawn while it is enabled
/// and its node is active, in scene order (later objects on top), inside its node's UiRect.
/// Pointer presses hit the topmost shown graphic whose `raycastTarget` is set; the press goes
/// to the nearest node at or above it that takes pointers (a button, toggle, slider, pointer
/// handler list or any behaviour).
///   { "type": "Image", "color": "#1B2129D0", "raycastTarget": false }   (a backdrop that lets presses through)
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflect.h"

namespace ly {

class UiRect;

class Graphic : public Component {
public:
    Color32 color{255, 255, 255, 255}; ///< RGBA8 tint
    bool raycastTarget = true;         ///< catches pointer presses

    /// The UiRect on the same node (nullptr when the node has none).
    UiRect* rect() const;
    /// Shown this frame: enabled, node active, not faded out.
    bool shown() const;

protected:
    /// Registers the fields shared by every graphic on a derived type's table.
    template <class T> static void registerGraphicFields(TypeBuilder<T>& b) {
        b LY_FIELDS(color, raycastTarget);
    }
};

} // namespace ly
