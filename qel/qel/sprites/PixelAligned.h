#pragma once

namespace qel {

// Whether a draw of the unit square maps its texels one to one onto whole
// pixels: clip = projection * matrix (16 floats, column by column, as the
// shader receives it), tex the texture matrix (9 floats), over a texture of
// width x height texels into viewport (x, y, width, height). That holds for
// an affine, unturned quad whose pixel centres fall on texel centres, scale
// one (mirrored or not), with every texture coordinate inside the texture.
// There linear sampling reads each texel alone, so nearest sampling gives
// the same picture for less work.
bool pixelAligned(const float* clip, const float* tex, int width, int height,
                  const int* viewport);

}  // namespace qel
