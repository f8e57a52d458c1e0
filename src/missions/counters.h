#pragma once
/// A repeating timer that only writes a line to the log once per period.
#include "platform/Component.h"

namespace ly {

class TypeRegistry;

class counters : public Behaviour {
public:
    float waitTime = 1; ///< s, the period
    float timer = 0;    ///< s accumulated in the current period

    void onFrame() override;
    static void registerType(TypeRegistry& r);
};

} // namespace ly
