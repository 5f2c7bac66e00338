/*
 * Computes points on planes, lines and paths, angles, time fractions, polygon tests and score
 * changes from the arguments alone. The functions keep no state between calls, so they can be
 * called in any order. The camera form of the plane lookup builds a ray and hands it to the ray
 * form, and both time percentages go through one clamped fraction. Several functions answer
 * degenerate input, such as a parallel ray or a zero-length segment, with a fixed fallback, so a
 * caller can't always tell it from a real result.
 */
#include "kernel/util/MathExtra.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

namespace zentaro::core {

using engine::Vector2;
using engine::Vector3;

Vector3 MathExtra::GetPointInPlane(const engine::Ray& ray, const engine::Plane& plane) {
  float h = ray.origin.y - plane.normal.y * plane.distance;
  if (ray.direction.y == 0.0f) return ray.origin;
  // With the origin at height 10, the plane at 0 and direction.y -2, the factor is -5 and the
  // point lies 5 directions ahead. A ray pointing away from the plane gives a point behind its
  // origin.
  return ray.origin - ray.direction * (h / ray.direction.y);
}

Vector3 MathExtra::GetPointInPlane(const engine::Camera& camera, Vector2 screenPoint, const engine::Plane& plane) {
  return GetPointInPlane(camera.ScreenPointToRay(screenPoint), plane);
}

float MathExtra::Angle2D(Vector3 direction, Vector3 cameraRight) {
  double root = std::sqrt(static_cast<double>(direction.SqrLength()) * cameraRight.SqrLength());
  if (root < 1e-15) return 0.0f;
  // Rounding can push the quotient just past 1, where acos would return NaN.
  double cosine = std::clamp(Vector3::Dot(direction, cameraRight) / root, -1.0, 1.0);
  float angle = static_cast<float>(std::acos(cosine)) * engine::math::kRadToDeg;
  return direction.y < 0.0f ? -angle : angle;
}

Vector3 MathExtra::CameraPos2Camera(const engine::Camera& cameraFrom, Vector3 pos, const engine::Camera& cameraTo) {
  Vector3 screen = cameraFrom.WorldToScreenPoint(pos);
  engine::Ray ray = cameraTo.ScreenPointToRay({screen.x, screen.y});
  return ray.origin;
}

Vector3 MathExtra::Parabola(Vector3 start, Vector3 end, float height, float t) {
  Vector3 p = start + (end - start) * t;
  // The added height is 0 at both ends and peaks at exactly height for t 0.5. t isn't clamped.
  p.y += 4.0f * height * t - 4.0f * height * t * t;
  return p;
}

Vector3 MathExtra::SemiParabola(Vector3 start, Vector3 end, float height, float t) {
  Vector3 p = start + (end - start) * t;
  // The peak at t 0.5 is a quarter of height: 8 adds 2.
  p.y += height * t - height * t * t;
  return p;
}

float MathExtra::BallisticPath(Vector3 start, Vector3 end, float speed, float g) {
  float x = std::sqrt((end.x - start.x) * (end.x - start.x) + (end.z - start.z) * (end.z - start.z));
  float y = end.y - start.y;
  float s2 = speed * speed;
  float d = s2 * s2 - g * (g * x * x + 2.0f * y * s2);
  if (d < 0.0f) {
    engine::Log::Info("No Solution");
    return 0.0f;
  }
  return std::atan((s2 + std::sqrt(d)) / (g * x)) * engine::math::kRadToDeg;
}

namespace {
float Fraction(MathExtra::Date from, MathExtra::Date to, MathExtra::Date start, MathExtra::Date end) {
  auto span = (end - start).count();
  // A zero span can't be divided by, so the answer is all or nothing.
  if (span == 0) return to >= end ? 1.0f : 0.0f;
  double f = static_cast<double>((to - from).count()) / static_cast<double>(span);
  return static_cast<float>(std::clamp(f, 0.0, 1.0));
}
}  // namespace

float MathExtra::GetTimeLeftPercentage(Date startDate, Date endDate, Date currentDate) {
  return Fraction(currentDate, endDate, startDate, endDate);
}

float MathExtra::GetTimeLapsedPercentage(Date startDate, Date endDate, Date currentDate) {
  return Fraction(startDate, currentDate, startDate, endDate);
}

Vector3 MathExtra::PuntoCercanoEnLinea(Vector3 vA, Vector3 vB, Vector3 vPoint) {
  float length = Vector3::Distance(vA, vB);
  // Coinciding ends give a zero direction, so t is 0 and vA is returned.
  Vector3 direction = length <= 1e-5f ? Vector3::Zero() : (vB - vA) / length;
  float t = Vector3::Dot(vPoint - vA, direction);
  if (t <= 0.0f) return vA;
  if (t >= length) return vB;
  return vA + direction * t;
}

// A lower y gives a higher order: 1.5 gives 9850, 0.5 gives 9950.
int MathExtra::getSortingOrder(float positionY) { return 10000 - static_cast<int>(positionY * 100.0f); }

int MathExtra::getSortingOrderBase(Vector3 position, float heightSprite) {
  return 10000 - static_cast<int>((position.y - heightSprite) * 100.0f);
}

float MathExtra::AnguloMasCercano(float actual, float nuevo) {
  float direct = std::fabs(nuevo - actual);
  // From 350 to 10, the candidate 370 is 20 away and wins over 340. Only one turn either way is
  // tried.
  if (std::fabs(nuevo - 360.0f - actual) < direct) return nuevo - 360.0f;
  if (std::fabs(nuevo + 360.0f - actual) < direct) return nuevo + 360.0f;
  return nuevo;
}

std::array<int, 2> MathExtra::EloCalculator(int local, int opponent) {
  double expected = 1.0 / (std::pow(10.0, (opponent - local) / 400.0) + 1.0);
  int won = static_cast<int>(std::floor((1.0 - expected) * 20.0));
  int lost = static_cast<int>(std::floor(expected * 20.0));
  // Flooring both shares usually loses a point. Ratings 1000 against 1400 give 18 and 1, and the
  // missing point makes it {18, 2}.
  if (won + lost <= 19) {
    if (opponent >= local)
      ++lost;
    else
      ++won;
  }
  return {won, lost};
}

Vector2 MathExtra::GetCentroid(const std::vector<Vector2>& poly) {
  double s = 0, cx = 0, cy = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vector2& a = poly[i];
    // The first vertex pairs with the last, which closes the polygon.
    const Vector2& b = poly[i == 0 ? poly.size() - 1 : i - 1];
    double c = static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    s += c;
    cx += c * (a.x + b.x);
    cy += c * (a.y + b.y);
  }
  if (s < 1e-7) return {0.0f, 0.0f};
  // s is twice the signed area, hence 3 rather than 6.
  return {static_cast<float>(cx / (3 * s)), static_cast<float>(cy / (3 * s))};
}

bool MathExtra::PolyContainsPoint(const std::vector<Vector2>& poly, Vector2 p) {
  bool inside = false;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vector2& a = poly[i];
    const Vector2& b = poly[i == 0 ? poly.size() - 1 : i - 1];
    // The half-open ranges count a shared vertex once and skip horizontal edges, keeping the
    // division below from hitting zero.
    bool spans = (a.y <= p.y && p.y < b.y) || (b.y <= p.y && p.y < a.y);
    if (spans && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

bool MathExtra::LineToLineIntersection(Vector3 pointA, Vector3 directionA, Vector3 pointB, Vector3 directionB,
                                       Vector3& intersectionPoint) {
  Vector3 v = pointB - pointA;
  Vector3 n = Vector3::Cross(directionA, directionB);
  float planarFactor = Vector3::Dot(v, n);
  float sqr = n.SqrLength();
  // The lines must share a plane and not be parallel. Both limits are absolute, so the directions'
  // lengths affect them.
  if (std::fabs(planarFactor) < 1e-4f && sqr > 1e-4f) {
    float s = Vector3::Dot(Vector3::Cross(v, directionB), n) / sqr;
    intersectionPoint = pointA + directionA * s;
    return true;
  }
  intersectionPoint = Vector3::Zero();
  return false;
}

std::vector<int> MathExtra::NumbersFromCenterToEdge(int start, int end) {
  std::vector<int> out;
  if (end < start) return out;
  // For 1..4 the middle is 2 and the result 2, 1, 3, 4.
  int middle = (start + end) / 2;
  out.push_back(middle);
  for (int step = 1; middle - step >= start || middle + step <= end; ++step) {
    if (middle - step >= start) out.push_back(middle - step);
    if (middle + step <= end) out.push_back(middle + step);
  }
  return out;
}

}  // namespace zentaro::core
