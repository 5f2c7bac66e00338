/*
 * Builds, blends and takes apart rotations held as quaternions. Euler composes three AngleAxis
 * turns and EulerAngles undoes that same order, so the two must change together. Degenerate input,
 * such as a zero axis or a zero quaternion, gives the identity instead of a division by zero.
 */
#include "platform/math/Quaternion.h"

#include <algorithm>

namespace engine {

// The quaternion holds half the angle: 90 degrees about up gives roughly (0, 0.707, 0, 0.707).
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.Normalized();
  if (n.SqrLength() < math::kEpsilon) return Identity();
  float half = degrees * math::kDegToRad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
  // The rightmost factor acts on a vector first, hence z, then x, then y.
  return AngleAxis(yDegrees, Vector3::Up()) * AngleAxis(xDegrees, Vector3::Right()) *
         AngleAxis(zDegrees, Vector3::Forward());
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  if (f.SqrLength() < math::kEpsilon) return Identity();
  // The operand order matters: up cross forward gives right (+x), the reverse would give left.
  Vector3 r = Vector3::Cross(up, f).Normalized();
  if (r.SqrLength() < math::kEpsilon) {
    // Looking straight along `up`: any right axis will do.
    r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::Up() : Vector3::Right(), f).Normalized();
  }
  Vector3 u = Vector3::Cross(f, r);
  // Rotation matrix with columns r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  // The trace equals 4w² - 1, so a positive one means w is large enough to divide by. Otherwise
  // the branches below solve for the largest of x, y and z first. Looking along -z gives a
  // diagonal of (-1, 1, -1), so the y branch runs with s = 4 and yields (0, 1, 0, 0).
  float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = math::Clamp01(t);
  float d = Dot(a, b);
  // A quaternion and its negation are the same rotation; flipping one takes the shorter way round.
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal rotations sinTheta approaches zero, so a normalised straight blend replaces
  // the division. This also keeps acos below from seeing a value above 1.
  if (d > 0.9995f) {
    Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return q.Normalized();
  }
  float theta = std::acos(d);
  float sinTheta = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / sinTheta;
  float wb = std::sin(t * theta) / sinTheta;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value treats q and -q as equal, and the cap stops rounding from pushing acos out
  // of its domain.
  float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
  return 2.0f * std::acos(d) * math::kRadToDeg;
}

Quaternion Quaternion::Inverse() const {
  // This is the squared length, which the conjugate must be divided by when the quaternion is not
  // of unit length.
  float n = Dot(*this, *this);
  if (n < math::kEpsilon) return Identity();
  return {-x / n, -y / n, -z / n, w / n};
}

Quaternion Quaternion::Normalized() const {
  float n = std::sqrt(Dot(*this, *this));
  if (n < math::kEpsilon) return Identity();
  return {x / n, y / n, z / n, w / n};
}

Vector3 Quaternion::EulerAngles() const {
  // Inverse of Euler(): q = Ry * Rx * Rz.
  Quaternion q = Normalized();
  float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  float ex, ey, ez;
  // Near a pitch of 90 degrees either way, yaw and roll turn about the same axis, so the whole
  // turn is reported as yaw and roll is zero.
  if (std::fabs(sinX) >= 0.9999f) {
    ex = std::copysign(90.0f, sinX);
    ey = 2.0f * std::atan2(q.y, q.w) * math::kRadToDeg;
    ez = 0.0f;
  } else {
    ex = std::asin(sinX) * math::kRadToDeg;
    ey = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * math::kRadToDeg;
    ez = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * math::kRadToDeg;
  }
  auto wrap = [](float a) {
    // fmod keeps the sign, so -30 stays -30 and then becomes 330.
    a = std::fmod(a, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

}  // namespace engine
