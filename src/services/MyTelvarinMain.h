#pragma once
/// Checks, when its scene comes up, that the analytics and messaging services' on-device
/// dependencies are usable, and logs the outcome when the check completes (on a later frame).
///   { "name": "Servisler", "components": [ { "type": "MyTelvarinMain" } ] }
#include "platform/Component.h"

namespace ly {

class TypeRegistry;

class MyTelvarinMain : public Behaviour {
public:
    /// Starts the dependency check; once, before the first frame.
    void TelvarinAnalisticStart();

    void onFirstFrame() override { TelvarinAnalisticStart(); }
    static void registerType(TypeRegistry& r);
};

} // namespace ly
