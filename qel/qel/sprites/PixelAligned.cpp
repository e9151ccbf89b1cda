#include "qel/sprites/PixelAligned.h"

#include <cmath>

namespace qel {

namespace {

// Within this many texels a coordinate counts as on the grid: linear
// sampling weighs a texel that close as nothing at 8 bits of weight.
constexpr double kSlack = 1.0 / 1024;

bool nearInteger(double value) {
  return std::abs(value - std::round(value)) < kSlack;
}

// One axis: window pixels from origin + scale * s (s from 0 to 1 over the
// square), texels from size * (texOrigin + texScale * s).
bool axisAligned(double origin, double scale, double texOrigin, double texScale, int size) {
  const double texels = size * texScale;
  if (scale == 0 || std::abs(std::abs(texels) - std::abs(scale)) >= kSlack) return false;
  const double direction = texels / scale > 0 ? 1 : -1;
  const double texEnd = texOrigin + texScale;
  return nearInteger(size * texOrigin - direction * origin) && texOrigin >= 0 &&
         texOrigin <= 1 && texEnd >= 0 && texEnd <= 1;
}

}  // namespace

bool pixelAligned(const float* clip, const float* tex, int width, int height,
                  const int* viewport) {
  if (width <= 0 || height <= 0) return false;
  // No perspective and no turn, in the quad's position or its texels.
  if (clip[3] != 0 || clip[7] != 0 || clip[15] != 1 || clip[1] != 0 || clip[4] != 0) return false;
  if (tex[2] != 0 || tex[5] != 0 || tex[8] != 1 || tex[1] != 0 || tex[3] != 0) return false;
  const double halfWidth = viewport[2] / 2.0, halfHeight = viewport[3] / 2.0;
  return axisAligned(viewport[0] + halfWidth * (double(clip[12]) + 1), halfWidth * clip[0],
                     tex[6], tex[0], width) &&
         axisAligned(viewport[1] + halfHeight * (double(clip[13]) + 1), halfHeight * clip[5],
                     tex[7], tex[4], height);
}

}  // namespace qel
