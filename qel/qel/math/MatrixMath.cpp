/*
 * Multiplies, inverts and cuts down matrices stored column by column. inverse rests on cofactor,
 * which puts a sign on minorDeterminant; it calls it for the determinant first and then for each
 * element of the result.
 */
#include "qel/math/MatrixMath.h"

Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += a[4 * k + i] * b[4 * j + k];
      r[4 * j + i] = sum;
    }
  }
  return r;
}

// With v.w = 1 the translation in m[12] to m[14] is added; with v.w = 0 it drops out, as a
// direction needs.
Vec4 operator*(const Mat4& m, const Vec4& v) {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
          m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
          m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
          m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

Vec3 operator*(const Mat3& m, const Vec3& v) {
  return {m[0] * v.x + m[3] * v.y + m[6] * v.z, m[1] * v.x + m[4] * v.y + m[7] * v.z,
          m[2] * v.x + m[5] * v.y + m[8] * v.z};
}

namespace {

// The determinant of the 3 x 3 block of m left when row and column are
// struck out.
double minorDeterminant(const Mat4& m, int row, int column) {
  int rows[3];
  int columns[3];
  // n advances only past a kept index: striking out row 1 leaves rows = {0, 2, 3}.
  for (int k = 0, n = 0; k < 4; ++k) {
    if (k != row) rows[n++] = k;
  }
  for (int k = 0, n = 0; k < 4; ++k) {
    if (k != column) columns[n++] = k;
  }
  auto at = [&](int i, int j) { return m[4 * columns[j] + rows[i]]; };
  return at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
         at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
         at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
}

double cofactor(const Mat4& m, int row, int column) {
  const double sign = (row + column) % 2 == 0 ? 1 : -1;
  return sign * minorDeterminant(m, row, column);
}

}  // namespace

Mat4 inverse(const Mat4& m) {
  double determinant = 0;
  // Expands along column 0, where m[i] is the element in row i.
  for (int i = 0; i < 4; ++i) determinant += m[i] * cofactor(m, i, 0);
  Mat4 r;
  // The adjugate is the transposed cofactor matrix: result (i, j) is the
  // cofactor of (j, i).
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) r[4 * j + i] = cofactor(m, j, i) / determinant;
  }
  return r;
}

// Skips m[3], m[7] and m[11], the bottom row, and the whole last column, so the translation is
// lost.
Mat3 toMat3(const Mat4& m) {
  return Mat3{{m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]}};
}
