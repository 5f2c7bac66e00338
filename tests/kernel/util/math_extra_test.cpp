/*
 * Checks geometry, rating, angle and time helpers against small cases worked out by hand. Each
 * call is independent and shares no state; inexact results are compared with a tolerance, and
 * empty or degenerate input has its own expected value.
 */
#include "kernel/util/MathExtra.h"

#include <gtest/gtest.h>

namespace zentaro::core {
namespace {

using engine::Vector2;
using engine::Vector3;

TEST(MathExtra, RayMeetsTheGroundAtThePlaneHeight) {
  // The ray drops one unit for each unit it moves along z, so from height 10 it reaches the ground
  // at z = 10 and height 2 at z = 8.
  engine::Ray ray{{0, 10, 0}, Vector3(0, -1, 1).Normalized()};
  Vector3 p = MathExtra::GetPointInPlane(ray, engine::Plane{{0, 1, 0}, 0});
  EXPECT_NEAR(p.x, 0, 1e-5);
  EXPECT_NEAR(p.y, 0, 1e-5);
  EXPECT_NEAR(p.z, 10, 1e-4);
  // Only the normal's y counts: the point lies at height y * distance.
  Vector3 raised = MathExtra::GetPointInPlane(ray, engine::Plane{{0, 1, 0}, 2});
  EXPECT_NEAR(raised.y, 2, 1e-5);
  EXPECT_NEAR(raised.z, 8, 1e-4);
}

TEST(MathExtra, SmallNumberRules) {
  EXPECT_EQ(MathExtra::EloCalculator(1200, 1200), (std::array<int, 2>{10, 10}));
  // By the Elo formula the weaker player's expected score is 1 / (1 + 10), about 0.09. Of the 20
  // points, 18 go to the first entry and 2 to the second.
  EXPECT_EQ(MathExtra::EloCalculator(1200, 1600), (std::array<int, 2>{18, 2}));
  // Rounding must not create or lose a point, whatever the gap.
  for (int opponent : {800, 1150, 1234, 2000}) {
    auto r = MathExtra::EloCalculator(1200, opponent);
    EXPECT_EQ(r[0] + r[1], 20) << opponent;
  }
  // The second angle is shifted by a full turn to lie nearest the first: 370 is 20 away from 350,
  // where 10 would be 340 away.
  EXPECT_FLOAT_EQ(MathExtra::AnguloMasCercano(350, 10), 370);
  EXPECT_FLOAT_EQ(MathExtra::AnguloMasCercano(10, 350), -10);
  EXPECT_FLOAT_EQ(MathExtra::AnguloMasCercano(10, 20), 20);
  // 10000 - 123.4 rounds to 9877, so a greater height gives a lower order. Below, the offset is
  // taken off first: 10000 - 100 * (1.5 - 0.5).
  EXPECT_EQ(MathExtra::getSortingOrder(1.234f), 9877);
  EXPECT_EQ(MathExtra::getSortingOrderBase({0, 1.5f, 0}, 0.5f), 9900);
}

TEST(MathExtra, TimeFractionsAreClamped) {
  using namespace std::chrono;
  MathExtra::Date start = system_clock::time_point(seconds(1000));
  MathExtra::Date end = start + seconds(100);
  EXPECT_FLOAT_EQ(MathExtra::GetTimeLapsedPercentage(start, end, end + seconds(5)), 1.0f);
  EXPECT_FLOAT_EQ(MathExtra::GetTimeLapsedPercentage(start, end, start - seconds(5)), 0.0f);
  EXPECT_FLOAT_EQ(MathExtra::GetTimeLapsedPercentage(start, end, start + seconds(25)), 0.25f);
  EXPECT_FLOAT_EQ(MathExtra::GetTimeLeftPercentage(start, end, start + seconds(25)), 0.75f);
}

TEST(MathExtra, SegmentsLinesAndPolygons) {
  Vector3 a{1, 2, 3};
  // A segment of no length would mean a division by zero; its end point is returned.
  EXPECT_EQ(MathExtra::PuntoCercanoEnLinea(a, a, {9, 9, 9}), a);
  EXPECT_EQ(MathExtra::PuntoCercanoEnLinea({0, 0, 0}, {10, 0, 0}, {4, 3, 0}), Vector3(4, 0, 0));
  // Points beyond either end are held at that end and not projected onto the endless line.
  EXPECT_EQ(MathExtra::PuntoCercanoEnLinea({0, 0, 0}, {10, 0, 0}, {-4, 3, 0}), Vector3(0, 0, 0));
  EXPECT_EQ(MathExtra::PuntoCercanoEnLinea({0, 0, 0}, {10, 0, 0}, {14, 3, 0}), Vector3(10, 0, 0));

  Vector3 hit;
  EXPECT_TRUE(MathExtra::LineToLineIntersection({0, 0, 0}, {1, 0, 0}, {5, -5, 0}, {0, 1, 0}, hit));
  EXPECT_TRUE(Vector3::Approximately(hit, {5, 0, 0}));
  EXPECT_FALSE(MathExtra::LineToLineIntersection({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, hit));
  // Parallel lines overwrite the hit left from the call before.
  EXPECT_EQ(hit, Vector3::Zero());

  std::vector<Vector2> square{{0, 0}, {0, 2}, {2, 2}, {2, 0}};
  Vector2 c = MathExtra::GetCentroid(square);
  EXPECT_NEAR(c.x, 1, 1e-5);
  EXPECT_NEAR(c.y, 1, 1e-5);
  EXPECT_EQ(MathExtra::GetCentroid({}), Vector2(0, 0));
  EXPECT_TRUE(MathExtra::PolyContainsPoint(square, {1, 1}));
  EXPECT_FALSE(MathExtra::PolyContainsPoint(square, {3, 1}));
  EXPECT_FALSE(MathExtra::PolyContainsPoint({}, {0, 0}));

  // Starts at the middle, 2, and moves outwards, taking the lower neighbour before the upper.
  EXPECT_EQ(MathExtra::NumbersFromCenterToEdge(0, 4), (std::vector<int>{2, 1, 3, 0, 4}));
  EXPECT_FLOAT_EQ(MathExtra::Angle2D({0, 1, 0}, {1, 0, 0}), 90.0f);
  EXPECT_FLOAT_EQ(MathExtra::Angle2D({0, -1, 0}, {1, 0, 0}), -90.0f);
  // A zero vector has no direction and gives 0.
  EXPECT_FLOAT_EQ(MathExtra::Angle2D({0, 0, 0}, {1, 0, 0}), 0.0f);
}

}  // namespace
}  // namespace zentaro::core
