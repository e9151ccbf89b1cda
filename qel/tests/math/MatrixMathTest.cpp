/*
 * Checks matrix products, matrix-vector products, the cut to 3 x 3 and the inverse. Matrices are
 * written in storage order, column after column, so elements 12 to 14 hold a translation. Small
 * whole numbers make the products exact and easy to redo by hand, while the inverse is tested by
 * multiplying back to the identity.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "MathExpect.h"
#include "qel/math/MatrixBuilders.h"
#include "qel/math/MatrixMath.h"

namespace qel::test {
namespace {

constexpr double kPi = std::numbers::pi;

TEST(MatrixMath, ProductPutsTheLeftOperandOutside) {
  const Mat4 move = translation({1, 0, 0});
  const Mat4 turn = rotationZ(kPi / 2);
  // Turn first, then move: the translation stays (1, 0, 0).
  expectNear(move * turn * Vec4{1, 0, 0, 1}, {1, 1, 0, 1});
  EXPECT_NEAR((move * turn)[12], 1, kTolerance);
  // Move first, then turn: the translation is turned onto the y axis.
  expectNear(turn * move * Vec4{1, 0, 0, 1}, {0, 2, 0, 1});
  // The move (1, 0, 0) has been turned to (0, 1, 0), so the 1 sits in element 13 instead of 12.
  EXPECT_NEAR((turn * move)[13], 1, kTolerance);
}

TEST(MatrixMath, ProductOfGeneralMatricesFollowsTheColumnLayout) {
  const Mat4 a = elements({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  const Mat4 b = elements({2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 5, 0, 1, 1, 1, 1});
  // b scales the columns of a by 2, 3 and 5 and makes its last column the sum of all four.
  expectNear(a * b, elements({2, 4, 6, 8, 15, 18, 21, 24, 45, 50, 55, 60, 28, 32, 36, 40}));
}

TEST(MatrixMath, MatrixTimesColumnVector) {
  const Mat4 a = elements({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  // Powers of ten show which column each term comes from: the first row gives 1 + 5 * 10 + 9 * 100
  // + 13 * 1000 = 13951.
  expectNear(a * Vec4{1, 10, 100, 1000}, {13951, 15062, 16173, 17284});

  Mat3 b;
  for (int i = 0; i < 9; ++i) b[i] = i + 1;
  const Vec3 v = b * Vec3{1, 10, 100};
  EXPECT_DOUBLE_EQ(v.x, 741);
  EXPECT_DOUBLE_EQ(v.y, 852);
  EXPECT_DOUBLE_EQ(v.z, 963);
}

TEST(MatrixMath, ToMat3TakesTheUpperLeftBlock) {
  const Mat3 m = toMat3(elements({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  // Elements 3, 7 and 11, the bottom row, are skipped, and so is the last column from 12 on.
  const double expected[9] = {0, 1, 2, 4, 5, 6, 8, 9, 10};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(m[i], expected[i]) << "element " << i;
}

TEST(MatrixMath, InverseUndoesInvertibleMatrices) {
  const Mat4 cases[] = {
      translation({1, 2, 3}),
      scaling({2, -4, 0.5}),
      rotation({1, 2, 3}, 0.7) * translation({-3, 4, 9}) * scaling({1, 2, 3}),
      perspective(1.0, 1.5, 0.1, 100),
      frustum(-1, 2, -3, 4, 1, 10),
      elements({4, 1, 0, 2, 3, 5, 1, 0, 0, 2, 6, 1, 1, 0, 3, 7}),
  };
  for (const Mat4& a : cases) {
    SCOPED_TRACE(testing::PrintToString(a.m));
    // Both orders are checked against Mat4{}, the identity, with a tolerance looser than the
    // default.
    expectNear(a * inverse(a), Mat4{}, 1e-9);
    expectNear(inverse(a) * a, Mat4{}, 1e-9);
  }
  expectNear(inverse(translation({1, 2, 3})), translation({-1, -2, -3}));
}

TEST(MatrixMath, InverseOfSingularMatrixIsNotFinite) {
  Mat4 zero;
  // A default Mat4 is the identity, so it has to be cleared by hand.
  for (double& e : zero.m) e = 0;
  // Rank 3: the last column repeats the first.
  const Mat4 flat = elements({1, 2, 3, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 0});
  for (const Mat4& m : {zero, flat}) {
    const Mat4 r = inverse(m);
    bool anyNonFinite = false;
    // A singular input is signalled through the elements themselves, by at least one infinity or
    // NaN; callers can test for that with std::isfinite.
    for (double e : r.m) anyNonFinite = anyNonFinite || !std::isfinite(e);
    EXPECT_TRUE(anyNonFinite);
  }
}

}  // namespace
}  // namespace qel::test
