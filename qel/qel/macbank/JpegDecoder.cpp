#include "qel/macbank/JpegDecoder.h"

#include <turbojpeg.h>

#include <memory>

#include "qel/Bitmap.h"

namespace qel {

namespace {

struct HandleCloser {
  void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// CMYK JPEGs are written by Adobe's tools with inverted channels, which
// libjpeg-turbo passes on unchanged: ink 0 is stored as 255. Converted in
// place, one four-byte pixel to one four-byte pixel.
void invertedCmykToRgba(unsigned char* pixels, std::size_t count) {
  for (unsigned char* p = pixels; p != pixels + count * 4; p += 4) {
    const unsigned k = p[3];
    for (int channel = 0; channel < 3; ++channel) {
      p[channel] = static_cast<unsigned char>((p[channel] * k + 127) / 255);
    }
    p[3] = 255;
  }
}

}  // namespace

bool JpegDecoder::accepts(const unsigned char* bytes, std::size_t size) {
  return size >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
}

bool JpegDecoder::decode(const unsigned char* bytes, std::size_t size, Bitmap* bitmap) {
  Handle handle(tjInitDecompress());
  if (!handle) return false;
  int width = 0;
  int height = 0;
  int subsampling = 0;
  int colorspace = 0;
  if (tjDecompressHeader3(handle.get(), bytes, size, &width, &height, &subsampling, &colorspace) !=
      0) {
    return false;
  }
  if (width <= 0 || height <= 0 || width > Bitmap::maxDecodedSide ||
      height > Bitmap::maxDecodedSide) {
    return false;
  }

  const bool cmyk = colorspace == TJCS_CMYK || colorspace == TJCS_YCCK;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  auto block = std::make_unique_for_overwrite<unsigned char[]>(count * 4);
  // Warnings mean damaged data (a truncated file among them) that
  // libjpeg-turbo would fill with grey: no partial picture is accepted.
  if (tjDecompress2(handle.get(), bytes, size, block.get(), width, 0, height,
                    cmyk ? TJPF_CMYK : TJPF_RGBA, TJFLAG_BOTTOMUP) != 0) {
    return false;
  }
  if (cmyk) invertedCmykToRgba(block.get(), count);
  bitmap->initWithBlock(std::move(block), width, height, 32);
  return true;
}

}  // namespace qel
