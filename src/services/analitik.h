#pragma once
/// Logs a level's analytics event "Bolum_" + the scene's name when the scene comes up.
///   { "name": "Analitik", "components": [ { "type": "analitik" } ] }
#include <string>

#include "platform/Component.h"

namespace ly {

class TypeRegistry;

class analitik : public Behaviour {
public:
    void onFirstFrame() override;
    static void registerType(TypeRegistry& r);

private:
    std::string sahne; // the active scene, recorded when it comes up
};

} // namespace ly
