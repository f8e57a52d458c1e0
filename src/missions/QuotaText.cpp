#include "missions/QuotaText.h"

#include <algorithm>
#include <string>

#include "missions/DeliveryCount.h"
#include "platform/Reflect.h"
#include "platform/ui/Text.h"

namespace ly {

void QuotaText::onFrame() {
    // Loads beyond the quota still count; the readout stops at the quota.
    int32_t n = std::min(DeliveryCount::read(), quota);
    if (Text* t = text.get()) t->text = std::to_string(n) + " / " + std::to_string(quota);
}

void QuotaText::registerType(TypeRegistry& r) {
    LY_TYPE(r, QuotaText)
        LY_REF(text, Required)
        LY_FIELD(quota).range(0, 1000);
}

} // namespace ly
