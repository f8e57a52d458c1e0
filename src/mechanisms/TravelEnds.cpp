#include "mechanisms/TravelEnds.h"

#include "platform/DebugView.h"
#include "platform/LineRenderer.h"
#include "platform/Node.h"
#include "platform/World.h"

namespace ly {

namespace {
constexpr float kLineWidth = 0.02f; // m
// Every primitive fits its unit box; the outline is that box.
constexpr Vec3 kUnitBox{1, 1, 1};
} // namespace

void TravelEnds::show(Node& owner, const std::string& mesh, Node* first, Node* second, Vec3 scale) {
    if (shown_ || !DebugView::enabled() || mesh.empty()) return;
    shown_ = true;
    Vec3 size = ly::scale(kUnitBox, scale);
    // Drawn in the owner's frame, so the ends of a part on a machine travel with the machine.
    if (first) place(*outline(owner, "TravelStart", {0, 1, 0, 1}), owner.inverseTransformPoint(first->position()), size);
    if (second) place(*outline(owner, "TravelEnd", {1, 0, 0, 1}), owner.inverseTransformPoint(second->position()), size);
}

LineRenderer* TravelEnds::outline(Node& owner, const char* name, Color c) {
    Node* n = World::createNode(name, &owner);
    auto* line = n->addComponent<LineRenderer>();
    line->setWidth(kLineWidth, kLineWidth);
    line->setColor(c);
    line->useWorldSpace = false;
    return line;
}

// One strip that runs over all twelve edges of a box (some edges twice).
void TravelEnds::place(LineRenderer& line, Vec3 centre, Vec3 size) {
    Vec3 h = size * 0.5f;
    auto corner = [&](float sx, float sy, float sz) { return centre + Vec3(sx * h.x, sy * h.y, sz * h.z); };
    line.setPositions({corner(-1, -1, -1), corner(1, -1, -1), corner(1, -1, 1), corner(-1, -1, 1),
                       corner(-1, -1, -1), corner(-1, 1, -1), corner(1, 1, -1), corner(1, -1, -1),
                       corner(1, 1, -1), corner(1, 1, 1), corner(1, -1, 1), corner(1, 1, 1),
                       corner(-1, 1, 1), corner(-1, -1, 1), corner(-1, 1, 1), corner(-1, 1, -1)});
}

} // namespace ly
