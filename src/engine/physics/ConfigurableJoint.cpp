/*
 * Describes the configurable joint's fields to the type registry, checks at load the combinations
 * that field ranges cannot express, and answers connectedAnchor from the joint's backend.
 */
#include "platform/ConfigurableJoint.h"

#include "engine/core/BackendAccess.h"
#include "engine/physics/JointBackend.h"
#include "platform/Reflect.h"
#include "platform/RigidBody.h"

namespace ly {

namespace {
const std::vector<std::string> kMotions{"Locked", "Limited", "Free"};
} // namespace

void ConfigurableJoint::registerType(TypeRegistry& r) {
    LY_TYPE(r, ConfigurableJoint)
        .ref<Ref<RigidBody>>("connectedBody", &Joint::connectedBody)
        LY_FIELD(anchor).range(-1e4, 1e4).unit("m")
        LY_FIELDS(axis, secondaryAxis)
        LY_ENUM(xMotion, kMotions)
        LY_ENUM(yMotion, kMotions)
        LY_ENUM(zMotion, kMotions)
        LY_ENUM(angularXMotion, kMotions)
        LY_ENUM(angularYMotion, kMotions)
        LY_ENUM(angularZMotion, kMotions)
        LY_FIELD(linearLimit.limit)
        .field("linearLimit.bounciness", &ConfigurableJoint::linearLimit,
               &SoftJointLimit::bounciness)
        .field("linearLimit.contactDistance", &ConfigurableJoint::linearLimit,
               &SoftJointLimit::contactDistance)
        LY_FIELD(enableCollision)
        .validate([](ConfigurableJoint& j, std::vector<FieldProblem>& out) {
            checkJointBodies(j, out);
            const std::pair<const char*, JointMotion> angular[] = {
                {"angularXMotion", j.angularXMotion},
                {"angularYMotion", j.angularYMotion},
                {"angularZMotion", j.angularZMotion}};
            // JointBackend::applyLimits holds every angular axis that is not Free at 0, so a
            // Limited one would act as Locked.
            for (auto& [name, m] : angular)
                if (m == JointMotion::Limited)
                    out.push_back({name, "angular axes are Locked or Free"});
            // jointBasis normalises axis and then the part of secondaryAxis square to it, so
            // neither may vanish. Axis (1, 0, 0) with secondaryAxis (2, 0, 0) has a zero cross
            // product and is reported.
            if (j.axis.sqrLength() < 1e-12f) out.push_back({"axis", "must not be zero"});
            else if (cross(j.axis, j.secondaryAxis).sqrLength() < 1e-12f)
                out.push_back({"secondaryAxis", "must not be zero or parallel to axis"});
            // Written as a negated range so that NaN, which fails both comparisons, is reported
            // too.
            if (!(j.linearLimit.bounciness >= 0 && j.linearLimit.bounciness <= 1))
                out.push_back({"linearLimit.bounciness", "must be between 0 and 1"});
        });
}

Vec3 ConfigurableJoint::connectedAnchor() const {
    // Without a backend the answer is zero, the same as the backend gives while it has no
    // constraint, for instance before the first sync.
    JointBackend* b = BackendAccess::backend(*this);
    return b ? b->connectedAnchor() : Vec3{};
}

} // namespace ly
