#include "sheet/DistanceField.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

constexpr float kNone = std::numeric_limits<float>::infinity();

// The squared distances of one line: out[k] = min over q of
// (p_k - q)^2 + f[q * stride], at p_k = first + k * step, for the n
// samples q with a finite f, and in site[k] the q that gives it. The
// parabolas' lower envelope is built once, then walked along the
// increasing query points. `v` and `z` hold n and n + 1 values.
void transformLine(const float* f, int n, int stride, float* out, int* site, int outStride, int m,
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
    for (int j = 0; j < m; ++j) {
      out[j * outStride] = kNone;
      site[j * outStride] = -1;
    }
    return;
  }
  z[k + 1] = std::numeric_limits<double>::infinity();
  int j = 0;
  for (int i = 0; i < m; ++i) {
    const double p = first + i * step;
    while (z[j + 1] < p) ++j;
    const double d = p - v[j];
    out[i * outStride] = static_cast<float>(d * d + f[v[j] * stride]);
    site[i * outStride] = v[j];
  }
}

// For each sheet pixel's centre, moved back by the shift: the distance in
// samples to the nearest sample that `isSite` picks, and that sample's
// index (-1 when there is none).
struct Nearest {
  std::vector<float> distance;
  std::vector<int> site;
};

std::uint64_t eightAt(const unsigned char* p) {
  std::uint64_t eight;
  std::memcpy(&eight, p, 8);
  return eight;
}

// Whether any of the eight bytes of `eight` is the byte that `bytes` holds
// eight times.
bool holdsByte(std::uint64_t eight, std::uint64_t bytes) {
  constexpr std::uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;
  const std::uint64_t v = eight ^ bytes;
  return ((v - kOnes) & ~v & kHighs) != 0;
}

// The sites are the samples whose coverage is not `blank`: the ink for 0,
// what is not wholly covered for 255.
Nearest nearestSites(const unsigned char* coverage, int bytesPerLine, int width, int height,
                     int scale, double firstX, double firstY, unsigned char blank) {
  const std::uint64_t blankEight = std::uint64_t{0x0101010101010101} * blank;
  const int columns = width / scale, rows = height / scale;
  const int longest = std::max(width, height);
  std::vector<int> v(longest);
  std::vector<double> z(longest + 1);
  // Along the rows first, where the sites are all alike (a squared
  // distance of 0), so that the nearest one on either side of a point is
  // the nearest: each row's runs of sites, found by a scan that takes eight
  // samples at a time, serve every point of the row. The pass leaves only one value per
  // sheet column for the second, which needs the envelope.
  std::vector<float> across(static_cast<size_t>(height) * columns);
  std::vector<int> acrossSite(across.size());
  std::vector<int> runs;  // begin, end (past the last), ...
  for (int y = 0; y < height; ++y) {
    const unsigned char* line = coverage + static_cast<size_t>(y) * bytesPerLine;
    runs.clear();
    for (int x = 0; x < width;) {
      while (x + 8 <= width && eightAt(line + x) == blankEight) x += 8;
      while (x < width && line[x] == blank) ++x;
      if (x == width) break;
      runs.push_back(x);
      while (x + 8 <= width && !holdsByte(eightAt(line + x), blankEight)) x += 8;
      while (x < width && line[x] != blank) ++x;
      runs.push_back(x);
    }
    const size_t row = static_cast<size_t>(y) * columns;
    size_t k = 0;  // the first run that does not end before the point
    for (int i = 0; i < columns; ++i) {
      const double p = firstX + static_cast<double>(i) * scale;
      while (k < runs.size() && runs[k + 1] - 1 < p) k += 2;
      int q = -1;
      if (k < runs.size() && runs[k] <= p) {
        q = std::clamp(static_cast<int>(std::lround(p)), runs[k], runs[k + 1] - 1);
      } else {
        const int left = k > 0 ? runs[k - 1] - 1 : -1;
        const int right = k < runs.size() ? runs[k] : -1;
        q = left >= 0 && (right < 0 || p - left <= right - p) ? left : right;
      }
      if (q < 0) {
        across[row + i] = kNone;
        acrossSite[row + i] = -1;
      } else {
        const double d = p - q;
        across[row + i] = static_cast<float>(d * d);
        acrossSite[row + i] = q;
      }
    }
  }
  Nearest nearest{std::vector<float>(static_cast<size_t>(rows) * columns),
                  std::vector<int>(static_cast<size_t>(rows) * columns)};
  std::vector<int> siteRow(nearest.site.size());
  for (int x = 0; x < columns; ++x) {
    transformLine(across.data() + x, height, columns, nearest.distance.data() + x,
                  siteRow.data() + x, columns, rows, firstY, scale, v.data(), z.data());
  }
  for (size_t i = 0; i < nearest.site.size(); ++i) {
    const int y = siteRow[i];
    const int x = y < 0 ? -1 : acrossSite[static_cast<size_t>(y) * columns + i % columns];
    nearest.site[i] = x < 0 ? -1 : y * bytesPerLine + x;
    nearest.distance[i] = nearest.distance[i] == kNone ? kNone : std::sqrt(nearest.distance[i]);
  }
  return nearest;
}

}  // namespace

std::vector<float> DistanceField::signedDistances(const unsigned char* coverage,
                                                  int bytesPerLine, int width, int height,
                                                  int scale, double shiftX, double shiftY) {
  // The centre of sheet pixel i lies at (i + 0.5) * scale - 0.5 in sample
  // coordinates, whose sample centres are the integers: a sample's centre
  // when the scale is odd.
  const double firstX = 0.5 * scale - 0.5 - shiftX * scale;
  const double firstY = 0.5 * scale - 0.5 - shiftY * scale;
  // A sample of coverage a has its edge 0.5 - a beyond its centre, towards
  // the empty side: the ink's nearest sample says where the edge is,
  // within a sample, and the same for the empty side from within.
  const Nearest ink = nearestSites(coverage, bytesPerLine, width, height, scale, firstX, firstY, 0);
  const Nearest empty =
      nearestSites(coverage, bytesPerLine, width, height, scale, firstX, firstY, 255);
  const int columns = width / scale;
  std::vector<float> distances(ink.distance.size());
  const auto level = [coverage](int site) { return coverage[site] / 255.0f; };
  for (size_t i = 0; i < distances.size(); ++i) {
    // The sample the centre falls in tells on which side it lies.
    const long x = static_cast<long>(std::floor(firstX + static_cast<double>(i % columns) * scale + 0.5));
    const long y = static_cast<long>(std::floor(firstY + static_cast<double>(i / columns) * scale + 0.5));
    const bool within = x >= 0 && y >= 0 && x < width && y < height;
    const bool inside = within && coverage[static_cast<size_t>(y) * bytesPerLine + x] >= 128;
    float d;
    if (inside) {
      d = empty.site[i] < 0 ? -kFar * scale
                            : -std::max(0.0f, empty.distance[i] + level(empty.site[i]) - 0.5f);
    } else {
      d = ink.site[i] < 0 ? kFar * scale
                          : std::max(0.0f, ink.distance[i] + 0.5f - level(ink.site[i]));
    }
    distances[i] = d / static_cast<float>(scale);
  }
  return distances;
}
