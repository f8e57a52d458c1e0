/*
 * Registers the mesh's vertices and triangles and checks at load that the mesh is static and that
 * its index list is well formed. Problems are only reported here; makeMesh does its own skipping
 * of bad triangles when it builds the shape.
 */
#include "platform/MeshCollider.h"

#include <string>

#include "engine/physics/ColliderFields.h"
#include "platform/Node.h"
#include "platform/RigidBody.h"

namespace ly {

void MeshCollider::registerType(TypeRegistry& r) {
    auto b = LY_TYPE(r, MeshCollider);
    colliderFields(b)
        LY_FIELDS(vertices, triangles)
        .validate([](MeshCollider& c, std::vector<FieldProblem>& out) {
            checkColliderCommon(c, out);
            if (c.node().getComponentInParent<RigidBody>())
                out.push_back({"", "a mesh collider is static: it cannot be on or under a "
                                   "node with a RigidBody"});
            // An empty list passes the remainder test, since 0 % 3 is 0, so it is tested
            // separately.
            if (c.triangles.empty() || c.triangles.size() % 3 != 0)
                out.push_back({"triangles", "needs three vertex indices per triangle, got " +
                                                std::to_string(c.triangles.size())});
            // Signed, so that a negative index compares correctly; with 3 vertices the valid
            // indices are 0 to 2.
            const int n = int(c.vertices.size());
            for (size_t i = 0; i < c.triangles.size(); ++i)
                if (c.triangles[i] < 0 || c.triangles[i] >= n) {
                    out.push_back({"triangles", "index " + std::to_string(c.triangles[i]) +
                                                    " at " + std::to_string(i) +
                                                    " is outside the " + std::to_string(n) +
                                                    " vertices"});
                    // One bad index is enough to report; a mesh with a wrong vertex count could
                    // otherwise add a problem for nearly every entry.
                    break;
                }
        });
}

} // namespace ly
