/*
 * Checks the matrix builders in two ways: by applying the result to points and directions, and by
 * comparing it with literal elements in storage order. The expected values fix the conventions
 * callers depend on: column vectors, counter-clockwise rotation, a view looking down negative z,
 * and a depth range that differs between projections.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "MathExpect.h"
#include "qel/math/MatrixBuilders.h"
#include "qel/math/MatrixMath.h"

namespace qel::test {
namespace {

constexpr double kPi = std::numbers::pi;

// One case: matrix * in must give out. A w of 1 marks a point, which translation moves; a w of 0
// marks a direction, which it leaves alone.
struct Mapping {
  const char* name;
  Mat4 matrix;
  Vec4 in;
  Vec4 out;
};

TEST(MatrixBuilders, TransformsMapPoints) {
  const Mapping cases[] = {
      {"translation", translation({1, 2, 3}), {0, 0, 0, 1}, {1, 2, 3, 1}},
      {"translation of a direction", translation({1, 2, 3}), {1, 0, 0, 0}, {1, 0, 0, 0}},
      {"scaling", scaling({2, 3, 4}), {1, 1, 1, 1}, {2, 3, 4, 1}},
      {"rotationX", rotationX(kPi / 2), {0, 1, 0, 1}, {0, 0, 1, 1}},
      {"rotationY", rotationY(kPi / 2), {0, 0, 1, 1}, {1, 0, 0, 1}},
      {"rotationZ", rotationZ(kPi / 2), {1, 0, 0, 1}, {0, 1, 0, 1}},
      {"rotation about a diagonal", rotation({1, 1, 1}, 2 * kPi / 3), {1, 0, 0, 1}, {0, 1, 0, 1}},
      {"rotation about -z", rotation({0, 0, -5}, kPi / 2), {1, 0, 0, 1}, {0, -1, 0, 1}},
  };
  for (const Mapping& c : cases) {
    SCOPED_TRACE(c.name);
    expectNear(c.matrix * c.in, c.out);
  }
}

TEST(MatrixBuilders, RotationAboutAnAxisMatchesTheAxisRotations) {
  const double angle = 0.83;
  // The axes here have lengths 3 and 0.5, so the results match just when rotation() normalizes its
  // axis.
  expectNear(rotation({3, 0, 0}, angle), rotationX(angle));
  expectNear(rotation({0, 0.5, 0}, angle), rotationY(angle));
  expectNear(rotation({0, 0, 1}, angle), rotationZ(angle));
}

TEST(MatrixBuilders, Projections) {
  const struct {
    const char* name;
    Mat4 actual;
    Mat4 expected;
  } cases[] = {
      {"perspective", perspective(kPi / 2, 2, 1, 3),
       elements({0.5, 0, 0, 0, 0, 1, 0, 0, 0, 0, -2, -1, 0, 0, -3, 0})},
      // Depth row 2 / (f - n) and (n + f) / (f - n), not the negated classic values.
      {"ortho", ortho(0, 800, 0, 600, 1, 3),
       elements({2.0 / 800, 0, 0, 0, 0, 2.0 / 600, 0, 0, 0, 0, 1, 0, -1, -1, 2, 1})},
      {"frustum", frustum(0, 2, 0, 4, 1, 3),
       elements({1, 0, 0, 0, 0, 0.5, 0, 0, 1, 1, -1.5, -1, 0, 0, -1.5, 0})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The depth conventions differ: for near 1 and far 3, perspective takes z = -1 to (2 - 3) / 1
    // = -1, while frustum takes it to (1.5 - 1.5) / 1 = 0.
    expectNear(c.actual, c.expected);
  }
}

TEST(MatrixBuilders, FrustumMapsNearToDepthZeroAndFarToOne) {
  const Mat4 m = frustum(-1, 1, -1, 1, 2, 10);
  const Vec4 near = m * Vec4{0, 0, -2, 1};
  const Vec4 far = m * Vec4{0, 0, -10, 1};
  // Depth is read after dividing by w, which is 2 at the near plane and 10 at the far plane.
  EXPECT_NEAR(near.z / near.w, 0, kTolerance);
  EXPECT_NEAR(far.z / far.w, 1, kTolerance);
}

TEST(MatrixBuilders, LookAtMovesTheEyeToTheOriginFacingDownNegativeZ) {
  expectNear(lookAt({0, 0, 5}, {0, 0, 0}, {0, 1, 0}), translation({0, 0, -5}));

  const struct {
    Vec3 eye, target, up;
    // The length of target - eye, for example (3, 4, 0) gives 5; the target must land that far
    // down negative z.
    double distance;
  } cases[] = {
      {{5, 0, 0}, {0, 0, 0}, {0, 1, 0}, 5},
      {{1, 2, 3}, {4, 6, 3}, {0, 0, 1}, 5},
      {{-2, 7, 1}, {-2, 7, -11}, {1, 1, 0}, 12},
  };
  for (const auto& c : cases) {
    const Mat4 view = lookAt(c.eye, c.target, c.up);
    expectNear(view * Vec4{c.eye.x, c.eye.y, c.eye.z, 1}, {0, 0, 0, 1}, 1e-9);
    expectNear(view * Vec4{c.target.x, c.target.y, c.target.z, 1}, {0, 0, -c.distance, 1}, 1e-9);
    // The up vector ends up in the upper half of the view.
    EXPECT_GT((view * Vec4{c.up.x, c.up.y, c.up.z, 0}).y, 0);
  }
}

}  // namespace
}  // namespace qel::test
