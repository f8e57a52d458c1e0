#pragma once
/// Shows the level's delivery count toward its quota ("2 / 3"), from the count the drop zones
/// share.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Object.h"

namespace ly {

class Text;
class TypeRegistry;

class QuotaText : public Behaviour {
public:
    Ref<Text> text;     ///< the readout
    int32_t quota = 0;  ///< the zones' quota, shown after the count

    void onFrame() override;
    static void registerType(TypeRegistry& r);
};

} // namespace ly
