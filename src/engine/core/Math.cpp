/*
 * Float maths for vectors, quaternions, colours and plain numbers. Angles go in and come out in
 * degrees and become radians only inside the functions. The quaternion functions lean on each
 * other: rotateTowards measures with angleBetween and moves with slerp, and slerp hands nearly
 * equal rotations to nlerp. The angle functions rest on repeat in the same way, through
 * deltaAngle. Nothing is kept between calls; smoothDamp carries its progress in the velocity its
 * caller holds.
 */
#include "platform/Math.h"

#include <algorithm>
#include <cstdio>

namespace ly {

// A length of 1e-5 or less gives Vec3{} instead of a division by almost nothing; lookRotation
// checks its result for this case.
Vec3 Vec3::normalized() const {
    float l = length();
    return l > 1e-5f ? *this / l : Vec3{};
}
float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
// One square root covers both lengths, so neither vector needs to be normalised. Rounding can lift
// the quotient just past 1, where acos gives NaN, hence the clamp. The result lies between 0 and
// 180.
float angleBetween(Vec3 a, Vec3 b) {
    float d = std::sqrt(a.sqrLength() * b.sqrLength());
    if (d < 1e-15f) return 0;
    return std::acos(clamp(dot(a, b) / d, -1.0f, 1.0f)) * kRad2Deg;
}
Vec3 lerp(Vec3 a, Vec3 b, float t) {
    t = clamp01(t);
    return a + (b - a) * t;
}
Vec3 moveTowards(Vec3 a, Vec3 b, float maxDelta) {
    Vec3 d = b - a;
    float l = d.length();
    // Returning b itself makes repeated calls arrive exactly: from 0 to 10 in steps of 3 gives 3,
    // 6, 9, 10. The zero test prevents a division by zero when maxDelta is negative.
    if (l <= maxDelta || l == 0) return b;
    return a + d / l * maxDelta;
}
Vec3 projectOnPlane(Vec3 v, Vec3 n) {
    float s = n.sqrLength();
    if (s < 1e-12f) return v;
    // Dividing by the squared length lets n have any length: v = (1, 2, 0) and n = (0, 2, 0) give
    // 4 / 4, so (0, 2, 0) is taken away and (1, 0, 0) remains.
    return v - n * (dot(v, n) / s);
}

Quat Quat::euler(float ex, float ey, float ez) {
    float hx = ex * kDeg2Rad * 0.5f, hy = ey * kDeg2Rad * 0.5f, hz = ez * kDeg2Rad * 0.5f;
    Quat qx{std::sin(hx), 0, 0, std::cos(hx)};
    Quat qy{0, std::sin(hy), 0, std::cos(hy)};
    Quat qz{0, 0, std::sin(hz), std::cos(hz)};
    // A vector is turned about z first, then x, then y. eulerAngles takes angles out for this same
    // order, so the two must change together.
    return qy * qx * qz;
}
Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.normalized();
    float h = degrees * kDeg2Rad * 0.5f, s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}
Quat Quat::normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    return l > 1e-12f ? Quat{x / l, y / l, z / l, w / l} : Quat{};
}
// In a * b, b acts first when the product turns a vector; swapping the factors gives another
// rotation.
Quat Quat::operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}
// Gives the same result as q * v * conjugate(q) with two cross products, provided the quaternion
// has unit length. For 90 degrees about y and v = (0, 0, 1), t is (1.414, 0, 0), and the sum comes
// to (1, 0, 0).
Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

namespace {
float wrap360(float a) {
    float r = std::fmod(a, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative remainder such as -1e-6 plus 360 rounds to exactly 360 in a float; this
    // keeps the result below 360.
    if (r >= 360.0f) r = 0;
    return r;
}
// Rotation matrix from a unit quaternion, row-major.
void toMatrix(const Quat& q, float m[3][3]) {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    m[0][0] = 1 - 2 * (yy + zz); m[0][1] = 2 * (xy - wz);     m[0][2] = 2 * (xz + wy);
    m[1][0] = 2 * (xy + wz);     m[1][1] = 1 - 2 * (xx + zz); m[1][2] = 2 * (yz - wx);
    m[2][0] = 2 * (xz - wy);     m[2][1] = 2 * (yz + wx);     m[2][2] = 1 - 2 * (xx + yy);
}
} // namespace

Vec3 Quat::eulerAngles() const {
    float m[3][3];
    toMatrix(normalized(), m);
    // In the y, x, z order this element is minus the sine of the x angle. Rounding may carry it
    // past 1, which asin cannot take.
    float sx = clamp(-m[1][2], -1.0f, 1.0f);
    float ax = std::asin(sx), ay, az;
    if (std::fabs(sx) < 0.99999f) {
        ay = std::atan2(m[0][2], m[2][2]);
        az = std::atan2(m[1][0], m[1][1]);
    } else { // gimbal lock: put all the yaw into y
        // With x at 90 degrees either way, its cosine is 0 and both atan2 calls above would get
        // only zeros. The y and z turns then share one axis, so z is fixed at 0 and y is read from
        // the first column.
        ay = std::atan2(-m[2][0], m[0][0]);
        az = 0;
    }
    return {wrap360(ax * kRad2Deg), wrap360(ay * kRad2Deg), wrap360(az * kRad2Deg)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.sqrLength() < 1e-12f) return {};
    Vec3 r = cross(up, f);
    // The cross product vanishes when up is parallel to forward, so another helper axis is taken:
    // up() unless f is nearly vertical, then right().
    if (r.sqrLength() < 1e-12f) r = cross(std::fabs(f.y) < 0.9f ? Vec3::up() : Vec3::right(), f);
    r = r.normalized();
    Vec3 u = cross(f, r);
    // Columns of the rotation matrix are r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z,
          m22 = f.z;
    float tr = m00 + m11 + m22;
    Quat q;
    // Each branch divides by four times a component that is known to be large, which keeps s away
    // from zero. The trace is 4w² - 1, so a positive one means |w| > 0.5; no rotation at all has
    // trace 3, s = 4 and w = 1.
    if (tr > 0) {
        float s = std::sqrt(tr + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}
Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.normalized(), b = to.normalized();
    float d = dot(a, b);
    if (d > 0.999999f) return {};
    // Opposite directions have a zero cross product and no single axis, so a half turn about some
    // perpendicular one is used. The second choice serves when a lies along right().
    if (d < -0.999999f) {
        Vec3 axis = cross(Vec3::right(), a);
        if (axis.sqrLength() < 1e-6f) axis = cross(Vec3::up(), a);
        return angleAxis(180, axis);
    }
    Vec3 c = cross(a, b);
    // The cross product has length sin(angle) and 1 + d is 1 + cos(angle), which stand in the
    // ratio of the half angle's sine to its cosine, so normalising is enough.
    return Quat{c.x, c.y, c.z, 1 + d}.normalized();
}

float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
float angleBetween(Quat a, Quat b) {
    // q and -q are the same rotation; the absolute value makes them compare as equal and picks the
    // shorter way round.
    float d = std::min(std::fabs(dot(a, b)), 1.0f);
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}
Quat nlerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    // Negating b keeps its rotation but puts it on the same side as a, so the blend takes the
    // shorter way.
    if (dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t}.normalized();
}
Quat slerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    float d = dot(a, b);
    if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    // Near d = 1 the sine below goes to zero and the division loses its precision, while a
    // straight blend is almost identical over so small an angle.
    if (d > 0.9995f) return nlerp(a, b, t);
    float th = std::acos(d), s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .normalized();
}
Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    float ang = angleBetween(from, to);
    // Avoids dividing by zero below. Otherwise the allowed share of the angle becomes t: 30
    // degrees of 90 gives a third.
    if (ang == 0) return to;
    return slerp(from, to, std::min(1.0f, maxDegrees / ang));
}

Color32 Color32::fromColor(Color c) {
    // Rounds to nearest instead of cutting off, so 0.5 becomes 127.5 and then 128. Clamping first
    // keeps the value within a byte.
    auto ch = [](float v) { return uint8_t(std::lround(clamp01(v) * 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}
Color lerp(Color a, Color b, float t) {
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works with a above b: from 10 to 0, the value 2.5 gives 0.75. Equal bounds give 0.
float inverseLerp(float a, float b, float v) { return a != b ? clamp01((v - a) / (b - a)) : 0.0f; }
float moveTowards(float a, float b, float maxDelta) {
    if (std::fabs(b - a) <= maxDelta) return b;
    return a + sign(b - a) * maxDelta;
}
float repeat(float t, float length) {
    // floor makes negative input wrap upwards: -30 with length 360 gives 330. The clamp removes
    // rounding that lands just outside the range; length must be positive.
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}
float pingPong(float t, float length) {
    t = repeat(t, length * 2);
    // Rises and falls with a period of twice the length: for length 3, t = 4 gives 3 - 1 = 2.
    return length - std::fabs(t - length);
}
// The signed shorter way from a to b, above -180 and up to 180: from 350 to 10 is 20, from 10 to
// 350 is -20.
float deltaAngle(float a, float b) {
    float d = repeat(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}
float moveTowardsAngle(float a, float b, float maxDelta) {
    float d = deltaAngle(a, b);
    if (-maxDelta < d && d < maxDelta) return b;
    // The target is a + d, not b, so that the step takes the shorter way; the result may pass 360,
    // as 350 towards 10 heads for 370.
    return moveTowards(a, a + d, maxDelta);
}
float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }
// Zero counts as positive, so the result is 1 or -1 and never 0.
float sign(float v) { return v >= 0 ? 1.0f : -1.0f; }

// Follows the target like a critically damped spring. The caller keeps one velocity per smoothed
// value and passes it back each time. Without smoothing time the value jumps to the target;
// without elapsed time, value and velocity stay as they are.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed) {
    if (smoothTime <= 0 || dt <= 0) {
        if (smoothTime <= 0) { velocity = 0; return target; }
        return current;
    }
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x). For positive x it stays between 0 and 1, so a long step does not make
    // the motion blow up.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float origTarget = target;
    float maxChange = maxSpeed * smoothTime;
    // Limits the speed by pretending the target is no farther than maxSpeed * smoothTime; the real
    // one is kept for the overshoot test.
    change = clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Never overshoot the target.
    if ((origTarget - current > 0) == (out > origTarget)) {
        out = origTarget;
        velocity = (out - origTarget) / dt;
    }
    return out;
}
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt,
                      float maxSpeed) {
    target = current + deltaAngle(current, target);
    return smoothDamp(current, target, velocity, smoothTime, dt, maxSpeed);
}

float roundBankers(float v) { return std::nearbyint(v); } // default rounding mode: to even
int roundToInt(float v) { return int(std::nearbyint(v)); }

std::string formatN2(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", std::fabs(v));
    std::string s(buf);
    size_t dotPos = s.find('.');
    std::string whole = s.substr(0, dotPos), frac = s.substr(dotPos);
    std::string grouped;
    for (size_t i = 0; i < whole.size(); ++i) {
        // A comma goes in wherever a multiple of three digits is left: 1234567.891 becomes
        // 1,234,567.89.
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    // The sign is judged after rounding, so -0.001 prints as 0.00 without a minus.
    bool negative = v < 0 && (grouped != "0" || frac != ".00");
    return (negative ? "-" : "") + grouped + frac;
}
bool approximately(float a, float b) {
    // The tolerance is a millionth of the larger value, but at least 8e-6, since a purely relative
    // one would shrink to nothing around zero.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}

} // namespace ly
