/*
 * Supplies the scalar helpers and the two- and three-component vectors that the quaternion code
 * builds on. Operators and helpers take and return values; only the compound assignments change
 * their object. Interpolation clamps its factor to 0 to 1 throughout, and normalising a vector too
 * short to have a direction gives zero, which callers can test for.
 */
#pragma once
// Small value types for positions, directions and screen points. Plain floats, no SIMD:
// the game moves a few thousand transforms per frame at most.
#include <cmath>

namespace engine {

namespace math {
// Serves as a threshold for lengths here, and in the quaternion code for squared lengths too.
// After Normalized the squared length is either 0 or about 1, so that test is clear-cut.
inline constexpr float kEpsilon = 1e-6f;
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

// Expects lo <= hi. A NaN fails both comparisons and comes back unchanged.
inline constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// Never leaves the range between a and b: Lerp(10, 20, 1.5) gives 20.
inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// The tolerance is absolute, not scaled to the values: near 1000 neighbouring floats are about
// 6e-5 apart, so the default accepts only equal values there.
inline bool Approximately(float a, float b, float tolerance = 1e-5f) { return std::fabs(a - b) <= tolerance; }
}  // namespace math

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 One() { return {1.0f, 1.0f}; }

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Exact comparison per component, so results that differ by rounding are unequal.
  constexpr bool operator==(const Vector2&) const = default;

  float Length() const { return std::sqrt(x * x + y * y); }
  // Avoids the square root, which is enough for comparing lengths or testing for zero.
  constexpr float SqrLength() const { return x * x + y * y; }
  Vector2 Normalized() const {
    float len = Length();
    // (3, 4) has length 5 and gives (0.6, 0.8); the length is tested first so that the division
    // never sees zero.
    return len > math::kEpsilon ? *this / len : Zero();
  }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    t = math::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
};

inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
  // Axes of the world: x to the right, y up, z forward.
  static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  // Exact, like the one in Vector2; Approximately below allows for rounding.
  constexpr bool operator==(const Vector3&) const = default;

  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrLength() const { return x * x + y * y + z * z; }
  // A result of zero means there was no usable direction. Quaternion::LookRotation relies on this
  // to detect a zero forward, or an up parallel to it.
  Vector3 Normalized() const {
    float len = Length();
    return len > math::kEpsilon ? *this / len : Zero();
  }
  // For unit vectors this is the cosine of the angle between them: 1 when aligned, 0 when
  // perpendicular, -1 when opposite.
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Right cross Up gives Forward, and Up cross Forward gives Right. Swapping the operands flips
  // the sign, and a zero result means the inputs are parallel or one is zero.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  // Component-wise product, used for scales.
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
  // From (0, 0, 0) to (8, 4, 0) at 0.25 gives (2, 1, 0).
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    t = math::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    Vector3 delta = target - current;
    float dist = delta.Length();
    // Returns the target itself when it is within reach, so repeated steps end exactly on it
    // without overshooting. With a step of 3 towards (10, 0, 0), 0 goes to 3, 6, 9 and then 10.
    // The second test keeps a near-zero distance out of the division below.
    if (dist <= maxDistance || dist < math::kEpsilon) return target;
    return current + delta / dist * maxDistance;
  }
  static bool Approximately(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    // Tests the straight-line distance, not each axis: a difference of 0.00008 on two axes is
    // about 0.000113 in all and fails the default. Squaring the tolerance saves the square root.
    return (a - b).SqrLength() <= tolerance * tolerance;
  }
};

// Lets the scalar stand on the left as well, with the same result.
inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace engine
