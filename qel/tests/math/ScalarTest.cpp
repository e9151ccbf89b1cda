/*
 * Table-driven checks of the scalar helpers, with the weight on edge cases: crossed bounds,
 * negative divisors, input outside the normal range, and NaN. Most results are compared exactly,
 * so a change in rounding or in the order of clamping shows up here.
 */
#include <gtest/gtest.h>

#include <limits>

#include "qel/math/Scalar.h"

namespace qel::test {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kHuge = std::numeric_limits<double>::max();

TEST(Scalar, MinMaxAndClamp) {
  EXPECT_EQ(min(2, -3), -3);
  EXPECT_EQ(max(2, -3), 2);
  // clang-format off
  const struct {
    double x, low, high, expected;
  } cases[] = {
    {0.5, 0, 1, 0.5},
    {-1,  0, 1, 0},
    {5,   0, 1, 1},
    {0.5, 1, 0, 1},  // crossed bounds: low wins
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(clamp(c.x, c.low, c.high), c.expected) << c.x << " in " << c.low << ".." << c.high;
  }
}

// A nonzero result takes the sign of b, unlike std::fmod, which follows a: 5 by -3 leaves 2, and
// adding -3 gives -1.
TEST(Scalar, WrapBringsTheRemainderIntoTheSignOfTheDivisor) {
  // clang-format off
  const struct {
    double a, b, expected;
  } cases[] = {
    {-1,   360, 359},
    {370,  360, 10},
    {-720, 360, 0},
    {45.5, 360, 45.5},
    {5,    -3,  -1},
    {-5,   -3,  -2},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(wrap(c.a, c.b), c.expected) << c.a << " by " << c.b;
}

// Between 0 and 1 the curve is 3x^2 - 2x^3, so 0.25 gives 0.1875 - 0.03125 = 0.15625; outside, it
// stays at 0 or 1.
TEST(Scalar, SmoothStep) {
  // clang-format off
  const struct {
    double x, expected;
  } cases[] = {
    {-3,   0},
    {0,    0},
    {0.25, 0.15625},
    {0.5,  0.5},
    {1,    1},
    {2,    1},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(smoothStep(c.x), c.expected) << c.x;
}

// The scale is 256, not 255: 0.0039 * 256 = 0.9984 truncates to 0, and 1.0 reaches 256 and is
// clamped to 255.
TEST(Scalar, ToByteTruncatesAndClamps) {
  // clang-format off
  const struct {
    double x;
    int expected;
  } cases[] = {
    {-0.1,      0},
    {0,         0},
    {1.0 / 256, 1},
    {0.0039,    0},
    {0.5,       128},
    {0.999,     255},
    {1.0,       255},
    {7.5,       255},
    {kHuge,     255},
    {-kHuge,    0},
    {kNaN,      0},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(toByte(c.x), c.expected) << c.x;
}

}  // namespace
}  // namespace qel::test
