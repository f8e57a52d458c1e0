#include "platform/ConfigurableJoint.h"

#include "engine/physics/JointBackend.h"
#include "platform/Reflect.h"
#include "platform/RigidBody.h"

namespace ly {

namespace {
const std::vector<std::string> kMotions{"Locked", "Limited", "Free"};
} // namespace

void ConfigurableJoint::registerType(TypeRegistry& r) {
    r.add<ConfigurableJoint>("ConfigurableJoint")
        .ref<Ref<RigidBody>>("connectedBody", &Joint::connectedBody)
        .field("anchor", &ConfigurableJoint::anchor).range(-1e4, 1e4).unit("m")
        .field("axis", &ConfigurableJoint::axis)
        .field("secondaryAxis", &ConfigurableJoint::secondaryAxis)
        .enumeration("xMotion", &ConfigurableJoint::xMotion, kMotions)
        .enumeration("yMotion", &ConfigurableJoint::yMotion, kMotions)
        .enumeration("zMotion", &ConfigurableJoint::zMotion, kMotions)
        .enumeration("angularXMotion", &ConfigurableJoint::angularXMotion, kMotions)
        .enumeration("angularYMotion", &ConfigurableJoint::angularYMotion, kMotions)
        .enumeration("angularZMotion", &ConfigurableJoint::angularZMotion, kMotions)
        .field("linearLimit.limit", &ConfigurableJoint::linearLimit, &SoftJointLimit::limit)
        .field("linearLimit.bounciness", &ConfigurableJoint::linearLimit,
               &SoftJointLimit::bounciness)
        .field("linearLimit.contactDistance", &ConfigurableJoint::linearLimit,
               &SoftJointLimit::contactDistance)
        .field("enableCollision", &ConfigurableJoint::enableCollision)
        .validate([](ConfigurableJoint& j, std::vector<FieldProblem>& out) {
            checkJointBodies(j, out);
            const std::pair<const char*, JointMotion> angular[] = {
                {"angularXMotion", j.angularXMotion},
                {"angularYMotion", j.angularYMotion},
                {"angularZMotion", j.angularZMotion}};
            for (auto& [name, m] : angular)
                if (m == JointMotion::Limited)
                    out.push_back({name, "angular axes are Locked or Free"});
            if (j.axis.sqrLength() < 1e-12f) out.push_back({"axis", "must not be zero"});
            else if (cross(j.axis, j.secondaryAxis).sqrLength() < 1e-12f)
                out.push_back({"secondaryAxis", "must not be zero or parallel to axis"});
            if (!(j.linearLimit.bounciness >= 0 && j.linearLimit.bounciness <= 1))
                out.push_back({"linearLimit.bounciness", "must be between 0 and 1"});
        });
}

Vec3 ConfigurableJoint::connectedAnchor() const {
    return backend_ ? backend_->connectedAnchor() : Vec3{};
}

} // namespace ly
