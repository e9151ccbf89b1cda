#pragma once

// Sixteen doubles, column by column: row i, column j is m[4 * j + i], so a
// transform's translation is in m[12], m[13] and m[14]. This is the order
// OpenGL takes and the order in which a matrix is written to description
// text. A new Mat4 is the identity.
struct Mat4 {
  double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  double& operator[](int i) { return m[i]; }
  double operator[](int i) const { return m[i]; }
};
