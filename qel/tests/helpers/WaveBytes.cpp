/*
 * Composes WAV files byte by byte for the parser tests, either as a fixed 44-byte header with
 * samples or as a free sequence of chunks. Every number goes through one little-endian writer,
 * which fills space the callers have already sized. Tags and fields are written as given, so tests
 * can also describe malformed files.
 */
#include "WaveBytes.h"

#include <algorithm>
#include <cstring>

namespace qel::test {

namespace {

// Low byte first: 1036 (0x040C) in 4 bytes becomes 0C 04 00 00. It never grows the vector, so at +
// bytes must not pass its end.
void putLE(std::vector<unsigned char>& out, std::size_t at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace

std::vector<unsigned char> waveBytes(const WaveHeader& h, std::size_t sampleBytes) {
  std::vector<unsigned char> out(44 + sampleBytes);
  std::memcpy(&out[0], h.riff, 4);
  // The RIFF size leaves out its own tag and size field, 44 - 8 = 36. It follows the real sample
  // count, while the data size below is whatever the header claims.
  putLE(out, 4, static_cast<std::uint32_t>(36 + sampleBytes), 4);
  std::memcpy(&out[8], h.wave, 4);
  std::memcpy(&out[12], h.fmt, 4);
  putLE(out, 16, 16, 4);
  putLE(out, 20, static_cast<std::uint32_t>(h.audioFormat), 2);
  putLE(out, 22, static_cast<std::uint32_t>(h.channels), 2);
  putLE(out, 24, static_cast<std::uint32_t>(h.sampleRate), 4);
  // Bytes per frame: 16-bit stereo gives 2 * 2 = 4, and at 44100 Hz a byte rate of 176400.
  const int blockAlign = h.channels * (h.bitsPerSample / 8);
  putLE(out, 28, static_cast<std::uint32_t>(h.sampleRate * blockAlign), 4);
  putLE(out, 32, static_cast<std::uint32_t>(blockAlign), 2);
  putLE(out, 34, static_cast<std::uint32_t>(h.bitsPerSample), 2);
  std::memcpy(&out[36], h.dataTag, 4);
  putLE(out, 40, h.dataSize, 4);
  for (std::size_t i = 0; i < sampleBytes; ++i) out[44 + i] = static_cast<unsigned char>(i + 1);
  return out;
}

std::vector<unsigned char> riffWave(const std::vector<WaveChunk>& chunks) {
  std::vector<unsigned char> out(12);
  std::memcpy(&out[0], "RIFF", 4);
  std::memcpy(&out[8], "WAVE", 4);
  for (const WaveChunk& chunk : chunks) {
    const std::size_t at = out.size();
    // A 5-byte body adds 8 + 5 + 1 = 14 bytes; resize leaves the pad byte zero, and the chunk's
    // size field still says 5.
    out.resize(at + 8 + chunk.body.size() + chunk.body.size() % 2);
    std::memcpy(&out[at], chunk.tag, 4);
    putLE(out, at + 4, static_cast<std::uint32_t>(chunk.body.size()), 4);
    std::copy(chunk.body.begin(), chunk.body.end(), out.begin() + at + 8);
  }
  // Filled in last, once the total is known; with no chunks it is 12 - 8 = 4.
  putLE(out, 4, static_cast<std::uint32_t>(out.size() - 8), 4);
  return out;
}

WaveChunk formatChunk(int audioFormat, int channels, int sampleRate, int bitsPerSample,
                      int formatSize) {
  std::vector<unsigned char> body(formatSize);
  const int blockAlign = channels * (bitsPerSample / 8);
  putLE(body, 0, static_cast<std::uint32_t>(audioFormat), 2);
  putLE(body, 2, static_cast<std::uint32_t>(channels), 2);
  putLE(body, 4, static_cast<std::uint32_t>(sampleRate), 4);
  putLE(body, 8, static_cast<std::uint32_t>(sampleRate * blockAlign), 4);
  putLE(body, 12, static_cast<std::uint32_t>(blockAlign), 2);
  putLE(body, 14, static_cast<std::uint32_t>(bitsPerSample), 2);
  return {"fmt ", body};
}

WaveChunk extensibleChunk(int subFormat, int channels, int sampleRate, int bitsPerSample) {
  WaveChunk chunk = formatChunk(0xFFFE, channels, sampleRate, bitsPerSample, 40);
  static const unsigned char kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                              0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
  // The 22 bytes that follow this field: 40 - 18.
  putLE(chunk.body, 16, 22, 2);  // cbSize
  putLE(chunk.body, 18, static_cast<std::uint32_t>(bitsPerSample), 2);
  // Mono is front centre; otherwise the lowest bits are set, one per channel, so stereo gives 3.
  putLE(chunk.body, 20, channels == 1 ? 0x4u : (1u << channels) - 1, 4);  // speaker mask
  putLE(chunk.body, 24, static_cast<std::uint32_t>(subFormat), 2);
  // The two sub-format bytes and these 14 make up the 16-byte GUID, ending exactly at byte 40.
  std::memcpy(&chunk.body[26], kGuidTail, sizeof kGuidTail);
  return chunk;
}

}  // namespace qel::test
