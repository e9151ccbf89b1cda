#pragma once

#include <vector>

// Exact Euclidean distances from the edge of a shape given as coverage
// samples (a glyph drawn `scale` times the sheet's size, smoothed), taken at
// the centres of the sheet's pixels. Felzenszwalb and Huttenlocher's
// distance transform (two passes of the lower envelope of parabolas) finds
// each centre's nearest sample of ink, or from within the ink its nearest
// sample not wholly covered; that sample's coverage a then places the edge
// within it, 0.5 - a of a sample beyond its centre. With an odd scale each
// sheet pixel's centre is a sample's centre, which tells on which side it
// lies. The cost is linear in the samples; nothing is kept.
class DistanceField {
 public:
  // `coverage` holds width x height samples, row by row from the top, rows
  // bytesPerLine apart, each from 0 (empty) to 255 (inside); width and height are whole multiples of
  // `scale` (at least 1, best odd: an even one puts the centres between
  // samples, which costs up to a sample of accuracy at the edge). The result holds (width / scale) x (height /
  // scale) signed distances in sheet pixels, row by row: positive outside
  // the shape, negative inside, 0 on its edge, each at the centre of its
  // sheet pixel moved back by (shiftX, shiftY) sheet pixels (so that a
  // shape moved by the shift is measured: a shadow). Where the samples hold
  // no edge at all, the distance is a large number of the right sign.
  static std::vector<float> signedDistances(const unsigned char* coverage, int bytesPerLine,
                                            int width, int height, int scale,
                                            double shiftX = 0, double shiftY = 0);

  // The distance that stands for "no such point": larger than any image.
  static constexpr float kFar = 1e9f;
};
