#pragma once
// Geometry and number helpers of the core kit. The camera rig and the camera service use
// GetPointInPlane; the rest have no caller in the game.
#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/physics/Camera.h"

namespace zentaro::core {

class MathExtra {
 public:
  using Date = std::chrono::system_clock::time_point;
  static constexpr float kGravityY = -9.81f;

  // The point of the ray's line at the height normal.y * plane.distance: only the normal's
  // y counts, so it serves horizontal ground planes. A ray parallel to the ground has none
  // and answers its origin.
  static engine::Vector3 GetPointInPlane(const engine::Ray& ray, const engine::Plane& plane);
  // The ground point under a screen point (pixels) of the camera.
  static engine::Vector3 GetPointInPlane(const engine::Camera& camera, engine::Vector2 screenPoint,
                                         const engine::Plane& plane);

  // Degrees between the camera's right vector and the direction; negative below y 0.
  static float Angle2D(engine::Vector3 direction, engine::Vector3 cameraRight);
  static float Angle2D(engine::Vector3 from, engine::Vector3 to, engine::Vector3 cameraRight) {
    return Angle2D(to - from, cameraRight);
  }
  // The world point of `cameraTo` at the screen position that `pos` has in `cameraFrom`, at depth 0.
  static engine::Vector3 CameraPos2Camera(const engine::Camera& cameraFrom, engine::Vector3 pos,
                                          const engine::Camera& cameraTo);

  static engine::Vector3 Parabola(engine::Vector3 start, engine::Vector3 end, float height, float time);
  static engine::Vector3 SemiParabola(engine::Vector3 start, engine::Vector3 end, float height, float time);
  // Launch angle in degrees; 0 (logged "No Solution") when the speed can't reach the end.
  static float BallisticPath(engine::Vector3 start, engine::Vector3 end, float speed, float gravityY = kGravityY);

  static float GetTimeLeftPercentage(Date startDate, Date endDate, Date currentDate);
  static float GetTimeLapsedPercentage(Date startDate, Date endDate, Date currentDate);

  // The point of the segment vA..vB nearest to vPoint.
  static engine::Vector3 PuntoCercanoEnLinea(engine::Vector3 vA, engine::Vector3 vB, engine::Vector3 vPoint);
  static int getSortingOrder(float positionY);
  static int getSortingOrderBase(engine::Vector3 position, float heightSprite);
  // nuevo, or nuevo -/+ 360 when that is nearer to actual.
  static float AnguloMasCercano(float actual, float nuevo);
  // {won, lost}: always 20 together.
  static std::array<int, 2> EloCalculator(int localPlayerElo, int opponentElo);

  static engine::Vector2 GetCentroid(const std::vector<engine::Vector2>& poly);
  static bool PolyContainsPoint(const std::vector<engine::Vector2>& polyPoints, engine::Vector2 p);
  static bool LineToLineIntersection(engine::Vector3 pointA, engine::Vector3 directionA, engine::Vector3 pointB,
                                     engine::Vector3 directionB, engine::Vector3& intersectionPoint);
  // The whole numbers of start..end from the middle outwards: middle, middle-1, middle+1, ...
  // each once, while either side is still inside the range.
  static std::vector<int> NumbersFromCenterToEdge(int start, int end);
};

}  // namespace zentaro::core
