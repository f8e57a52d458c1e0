#pragma once
/// An authoring aid: in the debug view it draws the fork's travel ends as wireframes (the low
/// end green, the high end red). Nothing is drawn in normal play and play does not depend on it.
#include <string>

#include "mechanisms/TravelEnds.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace ly {

class Node;
class TypeRegistry;

class HelpedFork : public Behaviour {
public:
    std::string platformMesh = "box"; ///< shape drawn at the ends
    Ref<Node> fork;                   ///< its local scale scales the drawing
    Ref<Node> mast;
    Ref<Node> startPos;
    Ref<Node> endPos;

    void onFirstFrame() override;
    static void registerType(TypeRegistry& r);

private:
    TravelEnds ends_;
};

} // namespace ly
