#pragma once
/// World conventions: Y up, +Z forward, +X right (left-handed). Angles in degrees.
/// Euler (x, y, z) applies z, then x, then y; positive yaw turns clockwise seen from above.
#include <cmath>
#include <cstdint>
#include <string>

namespace ly {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    bool operator==(const Vec3&) const = default;
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    float length() const { return std::sqrt(x * x + y * y + z * z); }
    float sqrLength() const { return x * x + y * y + z * z; }
    Vec3 normalized() const;
    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
};
inline Vec3 operator*(float s, Vec3 v) { return v * s; }
float dot(Vec3 a, Vec3 b);
Vec3 cross(Vec3 a, Vec3 b);
Vec3 scale(Vec3 a, Vec3 b); ///< component-wise product
float distance(Vec3 a, Vec3 b);
/// Angle between two directions in degrees (0..180).
float angleBetween(Vec3 a, Vec3 b);
Vec3 lerp(Vec3 a, Vec3 b, float t); ///< t clamped to 0..1
/// Moves a toward b by at most maxDelta and lands exactly on b.
Vec3 moveTowards(Vec3 a, Vec3 b, float maxDelta);
Vec3 projectOnPlane(Vec3 v, Vec3 normal);

/// Unit quaternion (x, y, z, w).
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quat identity() { return {}; }
    /// From Euler angles in degrees: z, then x, then y.
    static Quat euler(float ex, float ey, float ez);
    static Quat euler(Vec3 e) { return euler(e.x, e.y, e.z); }
    static Quat angleAxis(float degrees, Vec3 axis);
    /// Rotation whose +Z looks along forward and whose +Y is as close to up as possible.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
    static Quat fromToRotation(Vec3 from, Vec3 to);
    /// Euler angles in degrees, each in [0, 360).
    Vec3 eulerAngles() const;
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;
    Quat operator*(Quat o) const;
    Vec3 operator*(Vec3 v) const;
    bool operator==(const Quat&) const = default;
};
float dot(Quat a, Quat b);
/// Angle between two rotations in degrees.
float angleBetween(Quat a, Quat b);
/// Normalised interpolation along the shorter arc, t clamped to 0..1.
Quat nlerp(Quat a, Quat b, float t);
Quat slerp(Quat a, Quat b, float t);
Quat rotateTowards(Quat from, Quat to, float maxDegrees);

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    bool operator==(const Color&) const = default;
};
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color32&) const = default;
    Color toColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    static Color32 fromColor(Color c);
};
Color lerp(Color a, Color b, float t);

float clamp(float v, float lo, float hi);
int clamp(int v, int lo, int hi);
float clamp01(float v);
float lerp(float a, float b, float t); ///< t clamped to 0..1
float lerpUnclamped(float a, float b, float t);
float inverseLerp(float a, float b, float v);
/// Moves a toward b by at most maxDelta and lands exactly on b.
float moveTowards(float a, float b, float maxDelta);
/// Shortest signed difference b - a in degrees, in (-180, 180].
float deltaAngle(float a, float b);
float moveTowardsAngle(float a, float b, float maxDelta);
float lerpAngle(float a, float b, float t);
/// Wraps t into [0, length).
float repeat(float t, float length);
float pingPong(float t, float length);
float sign(float v); ///< 1 for v >= 0, else -1
/// Critically damped smoothing toward target; velocity is carried between calls.
/// smoothTime 0 jumps to the target. Never overshoots.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = INFINITY);
/// Like smoothDamp for angles in degrees, going the shorter way round.
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt,
                      float maxSpeed = INFINITY);
/// Rounds to the nearest whole number, halves to even.
float roundBankers(float v);
int roundToInt(float v); ///< banker's rounding
/// "n2": two decimals, "," thousands groups, "." decimal point (1234.5 -> "1,234.50").
std::string formatN2(double v);
bool approximately(float a, float b);

} // namespace ly
