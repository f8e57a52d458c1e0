// The shared machine motions: clamped and refused joint steps, signed start angles, straight
// steps landing on their target, and strut ends that face each other.
#include <gtest/gtest.h>

#include "platform/ClampedJoint.h"
#include "platform/StepToward.h"
#include "platform/StrutPair.h"

namespace ly::test {
namespace {

TEST(MachineHelpers, JointStepsClampOrRefuseAtTheirLimits) {
    struct Case { float angle, delta; float clamped; bool taken; float refused; };
    const Case cases[] = {
        {10, 5, 15, true, 15},     // well inside: both rules take the step
        {28, 5, 30, false, 28},    // past the top: clamped onto it, or refused whole
        {-28, -5, -30, false, -28},
        {30, 0.5f, 30, false, 30}, // resting on the limit
        {25, 5, 30, true, 30},     // landing exactly on the limit is inside
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(clampedStep(c.angle, c.delta, -30, 30), c.clamped) << c.angle << " " << c.delta;
        float a = c.angle;
        EXPECT_EQ(refusableStep(a, c.delta, -30, 30), c.taken) << c.angle << " " << c.delta;
        EXPECT_FLOAT_EQ(a, c.refused);
    }
}

TEST(MachineHelpers, LimitsInReverseAndStartAnglesReadSigned) {
    float lo = 40, hi = -10;
    orderLimits(lo, hi);
    EXPECT_EQ(lo, -10);
    EXPECT_EQ(hi, 40);
    EXPECT_FLOAT_EQ(signedAngle(340), -20);
    EXPECT_FLOAT_EQ(signedAngle(180), 180);
    EXPECT_FLOAT_EQ(signedAngle(20), 20);
    Vec3 e = signedAngles({350, 10, 270});
    EXPECT_FLOAT_EQ(e.x, -10);
    EXPECT_FLOAT_EQ(e.z, -90);
}

TEST(MachineHelpers, AStraightStepLandsExactlyAndHeadsStraightFromOffTheLine) {
    Node part;
    part.setLocalPosition({0, 0, 0});
    for (int i = 0; i < 100; ++i) stepLocalToward(&part, {0.3f, 0.4f, 0}, 1, 0.02f);
    EXPECT_EQ(part.localPosition().x, 0.3f);
    EXPECT_EQ(part.localPosition().y, 0.4f);
    part.setLocalPosition({1, 0, 0});
    stepLocalToward(&part, {1, 0, 2}, 1, 0.5f);
    EXPECT_FLOAT_EQ(part.localPosition().x, 1);
    EXPECT_FLOAT_EQ(part.localPosition().z, 0.5f);
    stepLocalToward(nullptr, {1, 1, 1}, 1, 1); // a missing part is skipped
}

TEST(MachineHelpers, StrutEndsFaceEachOther) {
    Node a, b;
    a.setPosition({0, 0, 0});
    b.setPosition({0, 3, 4});
    alignStrutPair(&a, &b);
    Vec3 fa = a.rotation() * Vec3::forward();
    Vec3 fb = b.rotation() * Vec3::forward();
    EXPECT_NEAR(fa.y, 0.6f, 1e-5);
    EXPECT_NEAR(fa.z, 0.8f, 1e-5);
    EXPECT_NEAR(fb.y, -0.6f, 1e-5);
    EXPECT_NEAR(fb.z, -0.8f, 1e-5);
    alignStrutPair(&a, nullptr); // one end missing: nothing turns
    EXPECT_NEAR((a.rotation() * Vec3::forward()).z, 0.8f, 1e-5);
}

} // namespace
} // namespace ly::test
