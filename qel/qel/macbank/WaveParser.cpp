#include "qel/macbank/WaveParser.h"

#include <cstdio>

#include "qel/Stop.h"

namespace qel {

namespace {

constexpr std::uint64_t kRiffHeaderSize = 8;
constexpr std::uint64_t kHeaderSize = 44;

// Fields are assembled byte by byte: the buffer has no alignment guarantee and
// the file is little-endian whatever the host is.
std::uint32_t readU32(const unsigned char* at) {
  return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
         std::uint32_t(at[3]) << 24;
}

std::int16_t readI16(const unsigned char* at) {
  return static_cast<std::int16_t>(std::uint16_t(at[0] | at[1] << 8));
}

}  // namespace

void expectTag(const unsigned char* at, const char* tag) {
  if (at[0] == static_cast<unsigned char>(tag[0]) && at[1] == static_cast<unsigned char>(tag[1]) &&
      at[2] == static_cast<unsigned char>(tag[2]) && at[3] == static_cast<unsigned char>(tag[3])) {
    return;
  }
  stop("Wave parser expected tag '%c%c%c%c', found '%c%c%c%c'.\n", tag[0], tag[1], tag[2], tag[3],
       at[0], at[1], at[2], at[3]);
}

void parseWave(AudioData* out, const unsigned char* bytes, std::uint64_t size) {
  if (size < kRiffHeaderSize) stop("Wav data too small for riff header.\n");
  expectTag(bytes, "RIFF");
  if (size < kHeaderSize) {
    stop("Wav data too small both riff header and wav header.  Cannot read.\n");
  }
  expectTag(bytes + 8, "WAVE");
  expectTag(bytes + 12, "fmt ");
  expectTag(bytes + 36, "data");

  const int audioFormat = readI16(bytes + 20);
  const int channels = readI16(bytes + 22);
  const int sampleRate = static_cast<std::int32_t>(readU32(bytes + 24));
  const int bitsPerSample = readI16(bytes + 34);
  const std::uint32_t dataSize = readU32(bytes + 40);

  if (audioFormat != 1) {
    std::fprintf(stderr,
                 "Wave expected audio format 1 representing audio PCM format, %d found instead.\n",
                 audioFormat);
  }
  if (bitsPerSample % 8 != 0 || bitsPerSample <= 0 || bitsPerSample > 4096) {
    warn("Wave bits-per-sample = %d\n", bitsPerSample);
  }
  if (sampleRate < 1 || sampleRate > 250000) {
    warn("Wave sample-rate = %d\n", sampleRate);
  }

  const int bytesPerSample = bitsPerSample / 8;
  if (bytesPerSample == 0) {
    stop("Wave bits-per-sample = %d is less than one byte per sample; cannot count samples.\n",
         bitsPerSample);
  }
  out->sampleRate = sampleRate;
  out->channels = channels;
  out->bytesPerSample = bytesPerSample;
  // Signed division: a negative width must not turn into a huge unsigned divisor.
  out->sampleCount = static_cast<int>(std::int64_t{dataSize} / bytesPerSample);
  out->data = bytes + kHeaderSize;

  if (kHeaderSize + dataSize > size) {
    stopOn(stdout, "Size of data encoded in wav exceeds size of data given.");
  }
}

}  // namespace qel
