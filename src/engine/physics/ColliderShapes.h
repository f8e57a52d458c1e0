#pragma once
// Bullet shapes for the collider types, sized by the collider's fields and its node's scale.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/Math.h"

namespace ly {

class BoxCollider;
class CapsuleCollider;
class ConvexHullCollider;
class CylinderCollider;
class MeshCollider;
class SphereCollider;

/// Marks the shapes whose user pointer is one of our ColliderBackends.
constexpr int kColliderShapeTag = 0x4c59;

/// Storage a triangle mesh shape points into.
struct TriangleSoup {
    std::vector<btScalar> vertices; // x, y, z per vertex
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
};

std::unique_ptr<btCollisionShape> makeBox(const BoxCollider& c, Vec3 scale);
std::unique_ptr<btCollisionShape> makeSphere(const SphereCollider& c, Vec3 scale);
std::unique_ptr<btCollisionShape> makeCapsule(const CapsuleCollider& c, Vec3 scale);
std::unique_ptr<btCollisionShape> makeCylinder(const CylinderCollider& c, Vec3 scale);
std::unique_ptr<btCollisionShape> makeHull(const ConvexHullCollider& c, Vec3 scale);
std::unique_ptr<btCollisionShape> makeMesh(const MeshCollider& c, Vec3 scale, TriangleSoup& data);

/// Volume of the convex hull of points (0 when fewer than four or all in one plane).
float hullVolume(const std::vector<Vec3>& points);

} // namespace ly
