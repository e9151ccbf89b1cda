#include "qel/macbank/WaveParser.h"

#include <cstdio>
#include <cstring>

#include "qel/core/Stop.h"

namespace qel {

namespace {

constexpr std::uint64_t kRiffHeaderSize = 8;
constexpr std::uint64_t kHeaderSize = 44;
constexpr std::uint64_t kChunkHeaderSize = 8;
constexpr std::uint32_t kFormatSize = 16;
constexpr std::uint32_t kExtensibleFormatSize = 40;
constexpr int kExtensible = 0xFFFE;

// Fields are assembled byte by byte: the buffer has no alignment guarantee and
// the file is little-endian whatever the host is.
std::uint32_t readU32(const unsigned char* at) {
  return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
         std::uint32_t(at[3]) << 24;
}

std::uint16_t readU16(const unsigned char* at) {
  return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

std::int16_t readI16(const unsigned char* at) {
  return static_cast<std::int16_t>(readU16(at));
}

bool hasTag(const unsigned char* at, const char* tag) {
  return std::memcmp(at, tag, 4) == 0;
}

// What a format chunk says, its fields read as the canonical layout reads them.
struct WaveFormat {
  int audioFormat;
  int channels;
  int sampleRate;
  int bitsPerSample;
};

WaveFormat readFormat(const unsigned char* chunk) {
  return {readI16(chunk), readI16(chunk + 2), static_cast<std::int32_t>(readU32(chunk + 4)),
          readI16(chunk + 14)};
}

// The codes a format chunk, or the sub-format of an extensible one, gives.
bool encodingOf(int code, int bytesPerSample, SampleEncoding* encoding) {
  switch (code) {
    case 1:
      *encoding = SampleEncoding::integer;
      return bytesPerSample >= 1 && bytesPerSample <= 4;
    case 3:
      *encoding = SampleEncoding::floating;
      return bytesPerSample == 4 || bytesPerSample == 8;
    case 6:
      *encoding = SampleEncoding::aLaw;
      return bytesPerSample == 1;
    case 7:
      *encoding = SampleEncoding::muLaw;
      return bytesPerSample == 1;
  }
  return false;
}

// An extensible format names its coding by a GUID whose first two bytes are
// the plain format code and whose other fourteen are the same for all of
// them; any other GUID leaves the extensible code, which no coding has.
int extensibleCode(const unsigned char* chunk, std::uint32_t chunkSize) {
  static const unsigned char kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                              0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
  if (chunkSize < kExtensibleFormatSize ||
      std::memcmp(chunk + 26, kGuidTail, sizeof kGuidTail) != 0) {
    return kExtensible;
  }
  return readU16(chunk + 24);
}

// Warns about fields read on as they are, then fills out.
void describe(AudioData* out, const WaveFormat& format, const unsigned char* data,
              std::uint32_t dataSize, const char* name) {
  const int bits = format.bitsPerSample;
  if (bits % 8 != 0 || bits <= 0 || bits > 4096) warn("Wave bits-per-sample = %d\n", bits);
  if (format.sampleRate < 1 || format.sampleRate > 250000) {
    warn("Wave sample-rate = %d\n", format.sampleRate);
  }
  const int bytesPerSample = bits / 8;
  if (bytesPerSample == 0) {
    stop("Wave bits-per-sample = %d is less than one byte per sample; cannot count samples: %s\n",
         bits, name);
  }
  // Signed division: a negative width must not turn into a huge unsigned divisor.
  std::int64_t sampleCount = std::int64_t{dataSize} / bytesPerSample;
  // A partial frame at the end is not a sound; players refuse the buffer.
  if (format.channels > 0) sampleCount -= sampleCount % format.channels;
  out->sampleRate = format.sampleRate;
  out->channels = format.channels;
  out->bytesPerSample = bytesPerSample;
  out->sampleCount = static_cast<int>(sampleCount);
  out->data = data;
}

SampleEncoding playableEncoding(int code, const AudioData& audio, const char* name) {
  SampleEncoding encoding = SampleEncoding::integer;
  if (!encodingOf(code, audio.bytesPerSample, &encoding)) {
    stop("Wave samples in format %d of %d bits cannot be played: %s\n", code,
         8 * audio.bytesPerSample, name);
  }
  return encoding;
}

SampleEncoding parseCanonical(AudioData* out, const unsigned char* bytes, std::uint64_t size,
                              const char* name) {
  const WaveFormat format = readFormat(bytes + 20);
  const std::uint32_t dataSize = readU32(bytes + 40);
  if (format.audioFormat != 1) {
    std::fprintf(stderr,
                 "Wave expected audio format 1 representing audio PCM format, %d found instead.\n",
                 format.audioFormat);
  }
  describe(out, format, bytes + kHeaderSize, dataSize, name);
  if (kHeaderSize + dataSize > size) {
    stopOn(stdout, "Size of data encoded in wav exceeds size of data given: %s", name);
  }
  return playableEncoding(format.audioFormat, *out, name);
}

// Tools put other chunks ("LIST", "fact", "JUNK", "bext", ...) before the
// samples and write longer format chunks; every chunk is padded to an even
// size. The walk ends at the end of the bytes or once both chunks are found.
SampleEncoding parseChunks(AudioData* out, const unsigned char* bytes, std::uint64_t size,
                           const char* name) {
  const unsigned char* format = nullptr;
  std::uint32_t formatSize = 0;
  const unsigned char* data = nullptr;
  std::uint32_t dataSize = 0;
  for (std::uint64_t at = 12;
       at + kChunkHeaderSize <= size && (format == nullptr || data == nullptr);) {
    const std::uint32_t chunkSize = readU32(bytes + at + 4);
    const std::uint64_t body = at + kChunkHeaderSize;
    if (hasTag(bytes + at, "fmt ")) {
      if (chunkSize < kFormatSize || body + chunkSize > size) {
        stop("Wave format chunk of %u bytes cannot be read: %s\n", chunkSize, name);
      }
      format = bytes + body;
      formatSize = chunkSize;
    } else if (hasTag(bytes + at, "data")) {
      if (body + chunkSize > size) {
        stop("Wave data chunk of %u bytes runs past the end of the file: %s\n", chunkSize, name);
      }
      data = bytes + body;
      dataSize = chunkSize;
    }
    at = body + chunkSize + (chunkSize & 1);
  }
  if (format == nullptr) stop("Wave file has no format chunk: %s\n", name);
  if (data == nullptr) stop("Wave file has no data chunk: %s\n", name);

  const WaveFormat fields = readFormat(format);
  int code = readU16(format);
  if (code == kExtensible) code = extensibleCode(format, formatSize);
  describe(out, fields, data, dataSize, name);
  return playableEncoding(code, *out, name);
}

}  // namespace

void expectTag(const unsigned char* at, const char* tag, const char* name) {
  if (hasTag(at, tag)) return;
  stop("Wave parser expected tag '%c%c%c%c', found '%c%c%c%c': %s\n", tag[0], tag[1], tag[2],
       tag[3], at[0], at[1], at[2], at[3], name);
}

SampleEncoding parseWave(AudioData* out, const unsigned char* bytes, std::uint64_t size,
                         const char* name) {
  if (size < kRiffHeaderSize) stop("Wav data too small for riff header: %s\n", name);
  expectTag(bytes, "RIFF", name);
  if (size < kHeaderSize) {
    stop("Wav data too small both riff header and wav header.  Cannot read: %s\n", name);
  }
  expectTag(bytes + 8, "WAVE", name);
  if (hasTag(bytes + 12, "fmt ") && hasTag(bytes + 36, "data")) {
    return parseCanonical(out, bytes, size, name);
  }
  return parseChunks(out, bytes, size, name);
}

}  // namespace qel
