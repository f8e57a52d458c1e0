#pragma once
/// The debug view's drawing of a mechanism's two travel ends: the shape's outline, unrotated, at
/// the first end in green and at the second in red, scaled like the moving part. Nothing is made
/// unless the debug view is on.
#include <string>

#include "platform/Math.h"
#include "platform/Object.h"

namespace ly {

class LineRenderer;
class Node;

class TravelEnds {
public:
    /// Makes the two outlines under owner (once), when the debug view is on.
    void show(Node& owner, const std::string& mesh, Node* first, Node* second, Vec3 scale);

private:
    static LineRenderer* outline(Node& owner, const char* name, Color c);
    static void place(LineRenderer& line, Vec3 centre, Vec3 size);
    bool shown_ = false;
};

} // namespace ly
