/*
 * Pins down the math layer's conventions: angles in degrees, +Y up and +Z forward, the Euler order
 * and read-back range, smoothing that stops at its target, rounding of halves and the two-decimal
 * text format. The tests share no state and can run in any order. Vectors are compared with a
 * tolerance, and exact equality is kept for results that must land on the target itself.
 */
#include <gtest/gtest.h>

#include "platform/Math.h"

using namespace ly;

namespace {
void expectVec(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
} // namespace

TEST(Math, PositiveYawTurnsForwardClockwiseSeenFromAbove) {
    // Seen from above (+Y) with +Z forward and +X right, clockwise takes forward to the right.
    expectVec(Quat::euler(0, 90, 0) * Vec3::forward(), {1, 0, 0});
    expectVec(Quat::euler(90, 0, 0) * Vec3::forward(), {0, -1, 0}); // pitch down
    expectVec(Quat::euler(0, 0, 90) * Vec3::right(), {0, 1, 0});
}

TEST(Math, EulerAppliesZThenXThenY) {
    Quat composed = Quat::angleAxis(30, Vec3::up()) * Quat::angleAxis(20, Vec3::right()) *
                    Quat::angleAxis(10, Vec3::forward());
    Quat e = Quat::euler(20, 30, 10);
    // A quaternion and its negative are the same rotation, so the absolute dot product is
    // compared: 1 means equal whichever sign came out.
    EXPECT_NEAR(std::fabs(dot(composed, e)), 1.0f, 1e-6f);
}

TEST(Math, EulerReadBackIsInZeroTo360) {
    struct Case { Vec3 in, out; };
    const Case cases[] = {
        {{0, -90, 0}, {0, 270, 0}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{0, 360, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{0, 0, -45}, {0, 0, 315}},
    };
    for (auto& c : cases) {
        Vec3 e = Quat::euler(c.in).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
            // Comparing through deltaAngle lets 359.9999 count as close to 0, which a plain
            // difference would reject.
            EXPECT_NEAR(std::fabs(deltaAngle(e[i], c.out[i])), 0.0f, 1e-3f) << i;
        }
    }
}

TEST(Math, LookRotationFacesTargetWithUpHint) {
    Quat q = Quat::lookRotation({1, 0, 1});
    expectVec(q * Vec3::forward(), Vec3(1, 0, 1).normalized());
    expectVec(q * Vec3::up(), {0, 1, 0});
    // Looking straight down still gives a valid rotation.
    expectVec(Quat::lookRotation({0, -1, 0}) * Vec3::forward(), {0, -1, 0});
}

TEST(Math, StepTowardLandsExactlyAndNeverPasses) {
    float x = 0;
    // Three steps reach about 0.9; the fourth has less than 0.3 left and must return the target
    // itself, hence the exact comparison below.
    for (int i = 0; i < 10; ++i) x = moveTowards(x, 1.0f, 0.3f);
    EXPECT_EQ(x, 1.0f);
    Vec3 p;
    for (int i = 0; i < 100; ++i) p = moveTowards(p, {0.1f, 0.2f, 0.3f}, 0.017f);
    EXPECT_EQ(p, Vec3(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(moveTowards(5.0f, 2.0f, 1.0f), 4.0f);
}

TEST(Math, AngleSmoothingTakesShortWayWithoutOvershoot) {
    float v = 0, a = 350;
    float prev = a;
    for (int i = 0; i < 300; ++i) {
        a = smoothDampAngle(a, 10, v, 0.3f, 1.0f / 60);
        float d = deltaAngle(prev, a);
        // The short way from 350 to 10 is 20 degrees upward through 360, so no frame may turn
        // backward beyond rounding noise.
        EXPECT_GE(d, -1e-4f) << "moved the long way round at step " << i;
        EXPECT_LE(deltaAngle(a, 10), 180.0f);
        prev = a;
    }
    EXPECT_NEAR(deltaAngle(a, 10), 0.0f, 0.01f);
    float v2 = 0;
    EXPECT_EQ(smoothDamp(3.0f, 7.0f, v2, 0.0f, 0.02f), 7.0f); // smoothing time 0 jumps
    // Never past the target, even with a large frame time.
    float v3 = 0, x = 0;
    // Each 0.1 s frame is twice the 0.05 s smoothing time, where a plain spring step could
    // overshoot.
    for (int i = 0; i < 50; ++i) {
        x = smoothDamp(x, 1.0f, v3, 0.05f, 0.1f);
        EXPECT_LE(x, 1.0f);
    }
}

TEST(Math, BankersRoundingAndN2Format) {
    struct R { float in; float out; };
    // Halves go to the even neighbour, so 1.5 and 2.5 both give 2. A result of -0 would still
    // compare equal to 0.
    for (R r : {R{0.5f, 0}, R{1.5f, 2}, R{2.5f, 2}, R{-0.5f, 0}, R{-1.5f, -2}, R{2.6f, 3}})
        EXPECT_EQ(roundBankers(r.in), r.out) << r.in;
    struct F { double in; const char* out; };
    // 999.999 needs its thousands separator chosen after rounding, and -0.001 must lose its sign
    // once it rounds to zero.
    for (F f : {F{0, "0.00"}, F{1234.5, "1,234.50"}, F{1234567.891, "1,234,567.89"},
                F{-1234.5, "-1,234.50"}, F{999.999, "1,000.00"}, F{-0.001, "0.00"}, F{12, "12.00"}})
        EXPECT_EQ(formatN2(f.in), f.out) << f.in;
}

TEST(Math, LerpClampsAndNlerpStaysUnit) {
    EXPECT_EQ(lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(lerp(0.0f, 10.0f, -1.0f), 0.0f);
    // Without normalizing, the midpoint of these two would have length cos(42.5°), about 0.74. The
    // halfway yaw is 85 by symmetry.
    Quat q = nlerp(Quat::euler(0, 0, 0), Quat::euler(0, 170, 0), 0.5f);
    EXPECT_NEAR(std::sqrt(dot(q, q)), 1.0f, 1e-6f);
    EXPECT_NEAR(q.eulerAngles().y, 85.0f, 0.5f);
}
