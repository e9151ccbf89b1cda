/*
 * Brings the samples of an audio file to a width the player takes: integers of at most 16 bits, or
 * 32-bit floats. Wide integers and doubles are narrowed inside the caller's buffer, while u-law
 * and a-law codes, which grow, are expanded into a block of the object's own. audio_ starts as a
 * copy of the file's description and has its width, and if need be its data pointer, changed to
 * match.
 */
#include "qel/audio/SoundSamples.h"

#include <array>
#include <cmath>
#include <cstring>
#include <new>

#include "qel/core/Stop.h"

namespace qel {

namespace {

// G.711 expansion to 16-bit linear; u-law spans +-32124, a-law +-32256.
std::int16_t fromMuLaw(unsigned char code) {
  // The code is stored inverted. Code 0x00 gives u = 0xFF, a magnitude of (120 + 132) << 7 =
  // 32256, and so 132 - 32256 = -32124; code 0xFF gives 0.
  const int u = ~code & 0xFF;
  const int magnitude = (((u & 0x0F) << 3) + 0x84) << ((u & 0x70) >> 4);
  return static_cast<std::int16_t>((u & 0x80) != 0 ? 0x84 - magnitude : magnitude - 0x84);
}

std::int16_t fromALaw(unsigned char code) {
  // The XOR undoes the inversion of every other bit. Code 0xAA gives a = 0xFF, segment 7 and (240
  // + 264) << 6 = 32256; code 0xD5 gives 8, the smallest level, as a-law has no zero.
  const int a = code ^ 0x55;
  const int segment = (a & 0x70) >> 4;
  int magnitude = (a & 0x0F) << 4;
  magnitude += segment == 0 ? 8 : 0x108;
  if (segment > 1) magnitude <<= segment - 1;
  return static_cast<std::int16_t>((a & 0x80) != 0 ? magnitude : -magnitude);
}

// One table for each expansion function, built on its first use, so a long file costs a lookup per
// sample.
template <std::int16_t (*expand)(unsigned char)>
const std::array<std::int16_t, 256>& expansionTable() {
  static const std::array<std::int16_t, 256> table = [] {
    std::array<std::int16_t, 256> codes{};
    for (int code = 0; code < 256; ++code) codes[code] = expand(static_cast<unsigned char>(code));
    return codes;
  }();
  return table;
}

// Sample i is read whole before sample i is written, and a sample never
// lands past where its source began, so shrinking in place is safe. The
// width is a constant so that the loop is a plain two-byte copy.
template <int width>
void keepTopTwoBytes(unsigned char* samples, std::int64_t count) {
  // Samples are little-endian, so the top two bytes come last: 0x123456 is stored as 56 34 12, and
  // 34 12 is kept, which is 0x1234. The low bytes are cut off, not rounded.
  const unsigned char* from = samples + width - 2;
  for (std::int64_t i = 0; i < count; ++i, from += width) {
    const unsigned char low = from[0];
    const unsigned char high = from[1];
    samples[2 * i] = low;
    samples[2 * i + 1] = high;
  }
}

void doublesToFloats(unsigned char* samples, std::int64_t count) {
  for (std::int64_t i = 0; i < count; ++i) {
    double value;
    // Copied with memcpy because the samples may not be aligned for a double. Going forward, each
    // write ends at or before the bytes still to be read.
    std::memcpy(&value, samples + 8 * i, sizeof value);
    const auto narrowed = static_cast<float>(value);
    std::memcpy(samples + 4 * i, &narrowed, sizeof narrowed);
  }
}

}  // namespace

std::int16_t SoundSamples::toInt16(float sample) {
  float scaled = sample * 32768.0f;
  // Negated so that a NaN, which fails every comparison, also becomes -32768 and never reaches
  // lrint. At the other end 1.0 scales to 32768, one too many, and is held at 32767.
  if (!(scaled > -32768.0f)) scaled = -32768.0f;
  if (scaled > 32767.0f) scaled = 32767.0f;
  return static_cast<std::int16_t>(std::lrint(scaled));
}

SoundSamples::SoundSamples(const AudioData& file, SampleEncoding encoding, unsigned char* buffer,
                           const char* name)
    : audio_(file) {
  // The same address as file.data, reached through the caller's writable block.
  unsigned char* const samples = buffer + (static_cast<const unsigned char*>(file.data) - buffer);
  const std::int64_t count = file.sampleCount;
  switch (encoding) {
    case SampleEncoding::integer:
      // Already narrow enough: audio_ keeps pointing at the caller's data, which must outlive its
      // use.
      if (file.bytesPerSample <= 2) return;
      if (file.bytesPerSample == 3) {
        keepTopTwoBytes<3>(samples, count);
      } else {
        keepTopTwoBytes<4>(samples, count);
      }
      // The data address and sample count stay the same, but the caller's bytes are now 16-bit
      // samples and must not be converted again from the old description.
      audio_.bytesPerSample = 2;
      return;
    case SampleEncoding::floating:
      if (file.bytesPerSample == 4) return;
      doublesToFloats(samples, count);
      audio_.bytesPerSample = 4;
      return;
    case SampleEncoding::muLaw:
    case SampleEncoding::aLaw:
      break;
  }
  // One-byte codes become two-byte samples, so writing in place would overwrite codes not yet
  // read. The nothrow form lets a failure name the file.
  expanded_.reset(new (std::nothrow) std::int16_t[static_cast<std::size_t>(count)]);
  if (expanded_ == nullptr) stop("Not enough memory for the samples of %s\n", name);
  const std::array<std::int16_t, 256>& table =
      encoding == SampleEncoding::muLaw ? expansionTable<fromMuLaw>() : expansionTable<fromALaw>();
  for (std::int64_t i = 0; i < count; ++i) expanded_[i] = table[samples[i]];
  audio_.bytesPerSample = 2;
  audio_.data = expanded_.get();
}

}  // namespace qel
