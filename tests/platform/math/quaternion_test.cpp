/*
 * Checks quaternion conversions and rotations by their effect on vectors or by the angle between
 * two results, within small tolerances, not by comparing components.
 */
#include <gtest/gtest.h>

#include "platform/math/Quaternion.h"

namespace engine {
namespace {

TEST(Quaternion, EulerAnglesRoundTrip) {
  const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {45, 270, 5}, {300, 90, 180}, {89, 10, 0}, {0, 180, 0}};
  for (Vector3 e : cases) {
    Quaternion q = Quaternion::Euler(e);
    // Different angle triples can describe the same rotation, so the angles are turned back into a
    // quaternion and the rotations compared.
    Quaternion back = Quaternion::Euler(q.EulerAngles());
    EXPECT_NEAR(Quaternion::Angle(q, back), 0.0f, 0.1f) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(Quaternion, AxesAndLookRotation) {
  Quaternion yaw = Quaternion::Euler(0, 90, 0);
  EXPECT_TRUE(Vector3::Approximately(yaw * Vector3::Forward(), Vector3::Right()));
  Quaternion pitch = Quaternion::Euler(90, 0, 0);
  EXPECT_TRUE(Vector3::Approximately(pitch * Vector3::Forward(), -Vector3::Up()));
  // Includes a direction that isn't unit length and one pointing straight up.
  for (Vector3 dir : {Vector3{1, 0, 0}, Vector3{0, 0, -1}, Vector3{1, 1, 1}, Vector3{0, 1, 0}}) {
    Quaternion look = Quaternion::LookRotation(dir);
    EXPECT_TRUE(Vector3::Approximately(look * Vector3::Forward(), dir.Normalized()));
  }
  Quaternion q = Quaternion::Euler(12, 34, 56);
  EXPECT_TRUE(Vector3::Approximately(q.Inverse() * (q * Vector3{1, 2, 3}), {1, 2, 3}));
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(Quaternion::Identity(), yaw, 0.5f), Quaternion::Euler(0, 45, 0)),
              0.0f, 0.05f);
}

}  // namespace
}  // namespace engine
