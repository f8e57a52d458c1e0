#pragma once
// Conversions between the platform's maths and Bullet's. Both use the same component order and
// the same quaternion algebra; the world's left-handedness is only a matter of interpretation.
#include <btBulletDynamicsCommon.h>

#include "platform/Math.h"
#include "platform/Node.h"

namespace ly {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

inline btTransform toBt(Vec3 p, Quat q) { return btTransform(toBt(q), toBt(p)); }
/// A node's world pose (without scale).
inline btTransform worldPose(const Node& n) { return toBt(n.position(), n.rotation()); }
inline btTransform shift(const btVector3& d) { return btTransform(btQuaternion::getIdentity(), d); }

} // namespace ly
