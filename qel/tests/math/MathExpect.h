/*
 * Comparison and construction helpers for the matrix and vector tests: values are compared element
 * by element within an absolute tolerance, and a mismatch is reported without ending the test.
 */
#pragma once

#include <gtest/gtest.h>

#include "qel/math/Mat4.h"
#include "qel/math/Vec4.h"

namespace qel::test {

constexpr double kTolerance = 1e-12;

inline void expectNear(const Mat4& actual, const Mat4& expected, double tolerance = kTolerance) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

inline void expectNear(const Vec4& actual, const Vec4& expected, double tolerance = kTolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
  EXPECT_NEAR(actual.w, expected.w, tolerance);
}

// A matrix holding the given sixteen elements in storage order.
inline Mat4 elements(std::initializer_list<double> values) {
  Mat4 m;
  int i = 0;
  // The list may hold at most sixteen values; a shorter one leaves the remaining elements as
  // default-constructed.
  for (double v : values) m[i++] = v;
  return m;
}

}  // namespace qel::test
