#pragma once

// Nine doubles, column by column (row i, column j is m[3 * j + i]); the
// renderers' texture matrix. A new Mat3 is the identity.
struct Mat3 {
  double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

  double& operator[](int i) { return m[i]; }
  double operator[](int i) const { return m[i]; }
};
