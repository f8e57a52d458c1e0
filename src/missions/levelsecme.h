#pragma once
/// Reports that the level-select screen was opened.
#include "platform/Component.h"

namespace ly {

class TypeRegistry;

class levelsecme : public Behaviour {
public:
    void onFirstFrame() override;
    static void registerType(TypeRegistry& r);
};

} // namespace ly
