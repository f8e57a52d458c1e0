#pragma once
/// Two members sliding together by one key triplet, each between its own pair of local
/// positions; each reaches its own end independently.
///   {"type": "MovePos2", "targetB": "/Gate/Right", "target": "/Gate/Left", "speed": 0.8,
///    "KeyFOR": "U", "KeyAB": "Z", "KeyBAK": "O", "forwardPos": [-2, 0, 0], "rearPos": [0, 0, 0],
///    "forwardPosB": [2, 0, 0], "rearPosB": [0, 0, 0]}
#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace ly {

class TypeRegistry;

class MovePos2 : public Behaviour {
public:
    Ref<Node> targetB;         ///< second sliding node
    Ref<Node> target;          ///< first sliding node
    float speed = 0;           ///< m/s, both nodes
    Key KeyFOR = Key::None, KeyAB = Key::None, KeyBAK = Key::None;
    Vec3 forwardPos, rearPos;  ///< ends of target (local)
    Vec3 forwardPosB, rearPosB;///< ends of targetB (local)

    void onFrame() override;

    static void registerType(TypeRegistry& r);
};

} // namespace ly
