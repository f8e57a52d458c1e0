#pragma once
/// R reloads the current scene.
#include "platform/Component.h"

namespace ly {

class TypeRegistry;

class Reset : public Behaviour {
public:
    void onFrame() override;
    static void registerType(TypeRegistry& r);
};

} // namespace ly
