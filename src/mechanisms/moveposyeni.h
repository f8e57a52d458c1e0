#pragma once
/// A second name for the same slide: scenes may use either, with the same fields and behaviour.
///   {"type": "moveposyeni", "target": "/Loader/Carriage", "speed": 0.3, ...}
#include "mechanisms/MovePos.h"

namespace ly {

class moveposyeni : public MovePos {
public:
    static void registerType(TypeRegistry& r);
};

} // namespace ly
