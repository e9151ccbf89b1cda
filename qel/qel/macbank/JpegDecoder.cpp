#include "qel/macbank/JpegDecoder.h"

#include <turbojpeg.h>

#include <algorithm>
#include <memory>

#include "qel/image/Bitmap.h"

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

int bigEndian16(const unsigned char* p) {
  return p[0] << 8 | p[1];
}

// Start-of-frame markers C0 to CF, but for C4 (Huffman tables), C8 (reserved)
// and CC (arithmetic conditioning).
bool isFrameHeader(unsigned char marker) {
  return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// C2, C6, CA and CE: the progressive frames.
bool isProgressive(unsigned char marker) {
  return (marker & 0x03) == 0x02;
}

}  // namespace

std::size_t JpegDecoder::coefficientBytes(const unsigned char* bytes, std::size_t size) {
  std::size_t at = 2;  // past the start-of-image marker
  while (at + 4 <= size && bytes[at] == 0xff) {
    const unsigned char marker = bytes[at + 1];
    if (marker == 0xff) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xda || marker == 0xd9) return 0;  // scan data or the end, no frame
    const std::size_t length = bigEndian16(bytes + at + 2);
    if (length < 2 || at + 2 + length > size) return 0;
    if (isFrameHeader(marker)) {
      const unsigned char* frame = bytes + at + 4;
      if (!isProgressive(marker) || length < 8) return 0;
      const std::size_t height = bigEndian16(frame + 1);
      const std::size_t width = bigEndian16(frame + 3);
      const int components = frame[5];
      if (length < 8 + 3 * static_cast<std::size_t>(components)) return 0;
      int maxH = 1;
      int maxV = 1;
      for (int c = 0; c < components; ++c) {
        maxH = std::max(maxH, frame[7 + 3 * c] >> 4);
        maxV = std::max(maxV, frame[7 + 3 * c] & 0x0f);
      }
      std::size_t total = 0;
      for (int c = 0; c < components; ++c) {
        const std::size_t h = std::max(frame[7 + 3 * c] >> 4, 1);
        const std::size_t v = std::max(frame[7 + 3 * c] & 0x0f, 1);
        const std::size_t blocksAcross = (width * h + maxH * 8 - 1) / (maxH * 8);
        const std::size_t blocksDown = (height * v + maxV * 8 - 1) / (maxV * 8);
        total += blocksAcross * blocksDown * 64 * sizeof(short);
      }
      return total;
    }
    at += 2 + length;
  }
  return 0;
}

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

  const std::size_t coefficients = coefficientBytes(bytes, size);
  if (coefficients > maxProgressiveBytes && coefficients / maxExpansion > size) return false;

  const bool cmyk = colorspace == TJCS_CMYK || colorspace == TJCS_YCCK;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  auto block = Bitmap::tryAllocate(count * 4);
  if (!block) return false;
  // Warnings mean damaged data (a truncated file among them) that
  // libjpeg-turbo would fill with grey: no partial picture is accepted, so
  // the first one ends the decoding.
  if (tjDecompress2(handle.get(), bytes, size, block.get(), width, 0, height,
                    cmyk ? TJPF_CMYK : TJPF_RGBA,
                    TJFLAG_BOTTOMUP | TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) != 0) {
    return false;
  }
  if (cmyk) invertedCmykToRgba(block.get(), count);
  bitmap->initWithBlock(std::move(block), width, height, 32);
  return true;
}

}  // namespace qel
