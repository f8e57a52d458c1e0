/*
 * Turns the fields of each collider type, multiplied by a per-axis scale, into a Bullet collision
 * shape that the caller owns. Box, sphere, capsule and cylinder sizes are clamped to a small
 * minimum, while hull and mesh points are scaled one by one. A mesh shape does not hold its own
 * data: it reads the TriangleSoup the caller passes in, which must live as long as the shape.
 * hullVolume builds no shape; it measures the points exactly as given, with no scale.
 */
#include "engine/physics/ColliderShapes.h"

#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "platform/BoxCollider.h"
#include "platform/CapsuleCollider.h"
#include "platform/ConvexHullCollider.h"
#include "platform/CylinderCollider.h"
#include "platform/MeshCollider.h"
#include "platform/SphereCollider.h"

namespace ly {

namespace {
// Shapes smaller than this are clamped so a bad run-time value cannot break the solver.
constexpr float kMinSize = 1e-4f;
// Bullet keeps a collision margin inside boxes and cylinders; thin ones get a thinner margin.
void fitMargin(btCollisionShape& s, const btVector3& half) {
    // A fifth of the smallest half extent, capped at 0.04: a half extent of 0.05 gives 0.01, and
    // the cap applies from 0.2 up.
    s.setMargin(std::min(0.04f, 0.2f * half[half.minAxis()]));
}
float maxOf(float a, float b) { return a > b ? a : b; }
// Radius scale and length scale of a round shape lying along axis.
void roundScales(int axis, Vec3 s, float& radial, float& along) {
    along = s[axis];
    // A round shape cannot become elliptical, so the larger cross scale wins: axis 1 with scale
    // (2, 3, 1) gives along 3 and radial 2.
    radial = maxOf(s[(axis + 1) % 3], s[(axis + 2) % 3]);
}
} // namespace

std::unique_ptr<btCollisionShape> makeBox(const BoxCollider& c, Vec3 s) {
    btVector3 half = toBt(scale(c.size, s) * 0.5f);
    // Works per component, so a box that is flat in one direction keeps its other two sizes.
    half.setMax(btVector3(kMinSize, kMinSize, kMinSize));
    auto box = std::make_unique<btBoxShape>(half);
    fitMargin(*box, half);
    return box;
}

std::unique_ptr<btCollisionShape> makeSphere(const SphereCollider& c, Vec3 s) {
    // The largest scale component keeps it a sphere: radius 0.5 at scale (1, 2, 3) becomes 1.5.
    return std::make_unique<btSphereShape>(maxOf(c.radius * maxOf(s.x, maxOf(s.y, s.z)), kMinSize));
}

std::unique_ptr<btCollisionShape> makeCapsule(const CapsuleCollider& c, Vec3 s) {
    int axis = int(c.direction);
    float radial, along;
    roundScales(axis, s, radial, along);
    float r = maxOf(c.radius * radial, kMinSize);
    // The height field includes both round caps, but Bullet wants only the part between them:
    // height 2 with radius 0.5 leaves 1. A height of two radii or less leaves 0, which is a
    // sphere.
    float straight = maxOf(c.height * along - 2 * r, 0);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
    return std::make_unique<btCapsuleShape>(r, straight);
}

std::unique_ptr<btCollisionShape> makeCylinder(const CylinderCollider& c, Vec3 s) {
    int axis = int(c.direction);
    float radial, along;
    roundScales(axis, s, radial, along);
    float r = maxOf(c.radius * radial, kMinSize);
    btVector3 half(r, r, r);
    // Only the entry along the axis is replaced by half the height; the other two stay the radius.
    half[axis] = maxOf(c.height * along * 0.5f, kMinSize);
    std::unique_ptr<btCylinderShape> cyl;
    if (axis == 0) cyl = std::make_unique<btCylinderShapeX>(half);
    else if (axis == 2) cyl = std::make_unique<btCylinderShapeZ>(half);
    else cyl = std::make_unique<btCylinderShape>(half);
    fitMargin(*cyl, half);
    return cyl;
}

std::unique_ptr<btCollisionShape> makeHull(const ConvexHullCollider& c, Vec3 s) {
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounding box update, which recalcLocalAabb then does once for all
    // points.
    for (auto& p : c.points) hull->addPoint(toBt(scale(p, s)), false);
    if (c.points.empty()) hull->addPoint(btVector3(0, 0, 0), false);
    hull->recalcLocalAabb();
    hull->setMargin(0.005f); // a hull's margin lies outside its points: keep it thin
    return hull;
}

// The soup must come in empty: vertices are appended, yet the indices count from its first vertex.
std::unique_ptr<btCollisionShape> makeMesh(const MeshCollider& c, Vec3 s, TriangleSoup& d) {
    for (auto& v : c.vertices) {
        Vec3 p = scale(v, s);
        d.vertices.insert(d.vertices.end(), {p.x, p.y, p.z});
    }
    const int n = int(c.vertices.size());
    // Leftover indices that do not fill a triangle are dropped: 7 indices give two triangles.
    for (size_t i = 0; i + 2 < c.triangles.size(); i += 3) {
        int a = c.triangles[i], b = c.triangles[i + 1], e = c.triangles[i + 2];
        if (a < 0 || b < 0 || e < 0 || a >= n || b >= n || e >= n) continue; // reported at load
        d.indices.insert(d.indices.end(), {a, b, e});
    }
    if (d.indices.empty()) { // an empty mesh still needs a valid shape
        d.vertices = {0, 0, 0, 0, 0, 0, 0, 0, 0};
        d.indices = {0, 1, 2};
    }
    // Bullet keeps raw pointers into both vectors, so this comes after the last insertion; growing
    // them later would leave the pointers dangling.
    d.array = std::make_unique<btTriangleIndexVertexArray>(
        int(d.indices.size() / 3), d.indices.data(), int(3 * sizeof(int)),
        int(d.vertices.size() / 3), d.vertices.data(), int(3 * sizeof(btScalar)));
    return std::make_unique<btBvhTriangleMeshShape>(d.array.get(), true);
}

float hullVolume(const std::vector<Vec3>& points) {
    if (points.size() < 4) return 0;
    btConvexHullComputer hull;
    // Reads the coordinates in place, stepping by sizeof(Vec3), so x, y and z must be adjacent
    // floats.
    hull.compute(&points[0].x, int(sizeof(Vec3)), int(points.size()), 0, 0);
    double volume = 0;
    // Sums signed tetrahedra from one hull vertex to each face's triangles. Faces through that
    // vertex add 0; a unit cube gets 2 * 1/6 from each of the other three, 1 in total.
    const btVector3 o = hull.vertices.size() ? hull.vertices[0] : btVector3(0, 0, 0);
    for (int f = 0; f < hull.faces.size(); ++f) {
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
        const btConvexHullComputer::Edge* e = first->getNextEdgeOfFace();
        btVector3 a = hull.vertices[first->getSourceVertex()] - o;
        // Fans the face out from its first vertex and stops before the edge that returns there, so
        // a four-sided face gives two triangles.
        for (; e->getNextEdgeOfFace() != first; e = e->getNextEdgeOfFace()) {
            btVector3 b = hull.vertices[e->getSourceVertex()] - o;
            btVector3 c = hull.vertices[e->getTargetVertex()] - o;
            volume += a.dot(b.cross(c)) / 6.0;
        }
    }
    return float(std::abs(volume));
}

} // namespace ly
