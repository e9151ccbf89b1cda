#pragma once

#include <vector>

// Exact Euclidean distances from the edge of a shape given as coverage
// samples (a glyph drawn `scale` times the sheet's size, smoothed), taken at
// the centres of the sheet's pixels. It is Felzenszwalb and Huttenlocher's
// distance transform of sampled functions (two passes of the lower envelope
// of parabolas), started from each sample's coverage so that a smoothed
// edge sample places the edge within itself (a sample of coverage a lies
// 0.5 - a of a sample outside the edge), and evaluated only at the sheet
// pixels' centres. Its cost is linear in the samples; it holds no state.
class DistanceField {
 public:
  // `coverage` holds width x height samples, row by row from the top, each
  // from 0 (empty) to 1 (inside); width and height are whole multiples of
  // `scale` (at least 1). The result holds (width / scale) x (height /
  // scale) signed distances in sheet pixels, row by row: positive outside
  // the shape, negative inside, 0 on its edge, each at the centre of its
  // sheet pixel moved back by (shiftX, shiftY) sheet pixels (so that a
  // shape moved by the shift is measured: a shadow). Where the samples hold
  // no edge at all, the distance is a large number of the right sign.
  static std::vector<float> signedDistances(const std::vector<float>& coverage, int width,
                                            int height, int scale, double shiftX = 0,
                                            double shiftY = 0);

  // The distance that stands for "no such point": larger than any image.
  static constexpr float kFar = 1e9f;
};
