#include "sheet/DistanceField.h"

#include <cmath>
#include <limits>

namespace {

constexpr float kNone = std::numeric_limits<float>::infinity();

// The squared distances of one line: out[k] = min over q of
// (p_k - q)^2 + f[q * stride], at p_k = first + k * step, for the n
// samples q with a finite f. The parabolas' lower envelope is built once,
// then walked along the increasing query points. `v` and `z` hold n and
// n + 1 values.
void transformLine(const float* f, int n, int stride, float* out, int outStride, int m,
                   double first, double step, int* v, double* z) {
  int k = -1;
  for (int q = 0; q < n; ++q) {
    const double fq = f[q * stride];
    if (fq == kNone) continue;
    double s = -std::numeric_limits<double>::infinity();
    while (k >= 0) {
      const int r = v[k];
      s = ((fq + double(q) * q) - (double(f[r * stride]) + double(r) * r)) / (2.0 * (q - r));
      if (s > z[k]) break;
      --k;
    }
    if (k < 0) s = -std::numeric_limits<double>::infinity();
    ++k;
    v[k] = q;
    z[k] = s;
  }
  if (k < 0) {
    for (int j = 0; j < m; ++j) out[j * outStride] = kNone;
    return;
  }
  z[k + 1] = std::numeric_limits<double>::infinity();
  int j = 0;
  for (int i = 0; i < m; ++i) {
    const double p = first + i * step;
    while (z[j + 1] < p) ++j;
    const double d = p - v[j];
    out[i * outStride] = static_cast<float>(d * d + f[v[j] * stride]);
  }
}

// Squared distances, in samples, from the sheet pixels' centres to the
// shape whose samples hold 0 (inside), a squared offset (an edge sample)
// or kNone (outside).
std::vector<float> squaredDistances(const std::vector<float>& f, int width, int height, int scale,
                                    double shiftX, double shiftY) {
  const int columns = width / scale, rows = height / scale;
  // The centre of sheet pixel i lies at (i + 0.5) * scale - 0.5 in sample
  // coordinates, whose sample centres are the integers.
  const double firstX = 0.5 * scale - 0.5 - shiftX * scale;
  const double firstY = 0.5 * scale - 0.5 - shiftY * scale;
  const int longest = std::max(width, height);
  std::vector<int> v(longest);
  std::vector<double> z(longest + 1);
  // Along the rows first: they lie in order in memory, and the pass leaves
  // only one value per sheet column for the second.
  std::vector<float> across(static_cast<size_t>(height) * columns);
  for (int y = 0; y < height; ++y) {
    transformLine(f.data() + static_cast<size_t>(y) * width, width, 1,
                  across.data() + static_cast<size_t>(y) * columns, 1, columns, firstX, scale,
                  v.data(), z.data());
  }
  std::vector<float> out(static_cast<size_t>(rows) * columns);
  for (int x = 0; x < columns; ++x) {
    transformLine(across.data() + x, height, columns, out.data() + x, columns, rows, firstY,
                  scale, v.data(), z.data());
  }
  return out;
}

}  // namespace

std::vector<float> DistanceField::signedDistances(const std::vector<float>& coverage, int width,
                                                  int height, int scale, double shiftX,
                                                  double shiftY) {
  const size_t count = static_cast<size_t>(width) * height;
  // Distances to the ink, and from within it to the empty samples.
  std::vector<float> toInk(count), toEmpty(count);
  for (size_t i = 0; i < count; ++i) {
    const float a = coverage[i];
    if (a >= 1) {
      toInk[i] = 0;
      toEmpty[i] = kNone;
    } else if (a <= 0) {
      toInk[i] = kNone;
      toEmpty[i] = 0;
    } else {
      const float outside = std::max(0.0f, 0.5f - a), inside = std::max(0.0f, a - 0.5f);
      toInk[i] = outside * outside;
      toEmpty[i] = inside * inside;
    }
  }
  const std::vector<float> outer = squaredDistances(toInk, width, height, scale, shiftX, shiftY);
  const std::vector<float> inner = squaredDistances(toEmpty, width, height, scale, shiftX, shiftY);
  std::vector<float> distances(outer.size());
  for (size_t i = 0; i < distances.size(); ++i) {
    const float out = outer[i] == kNone ? kFar : std::sqrt(outer[i]);
    const float in = inner[i] == kNone ? kFar : std::sqrt(inner[i]);
    distances[i] = (out - in) / static_cast<float>(scale);
  }
  return distances;
}
