/*
 * Builds a WAV file image in memory, writing the header's numbers little-endian at their offsets
 * whatever the host's byte order. Fields are not checked against each other, so tests can ask for
 * contradictory headers.
 */
#include "WaveBytes.h"

#include <cstring>

namespace qel::test {

namespace {

void putLE(std::vector<unsigned char>& out, std::size_t at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace

std::vector<unsigned char> waveBytes(const WaveHeader& h, std::size_t sampleBytes) {
  std::vector<unsigned char> out(44 + sampleBytes);
  std::memcpy(&out[0], h.riff, 4);
  // The file's length less 8, from the bytes really present, not from dataSize.
  putLE(out, 4, static_cast<std::uint32_t>(36 + sampleBytes), 4);
  std::memcpy(&out[8], h.wave, 4);
  std::memcpy(&out[12], h.fmt, 4);
  putLE(out, 16, 16, 4);
  putLE(out, 20, static_cast<std::uint32_t>(h.audioFormat), 2);
  putLE(out, 22, static_cast<std::uint32_t>(h.channels), 2);
  putLE(out, 24, static_cast<std::uint32_t>(h.sampleRate), 4);
  // Whole bytes only: 12 bits count as one byte, 7 bits as none.
  const int blockAlign = h.channels * (h.bitsPerSample / 8);
  putLE(out, 28, static_cast<std::uint32_t>(h.sampleRate * blockAlign), 4);
  putLE(out, 32, static_cast<std::uint32_t>(blockAlign), 2);
  putLE(out, 34, static_cast<std::uint32_t>(h.bitsPerSample), 2);
  std::memcpy(&out[36], h.dataTag, 4);
  putLE(out, 40, h.dataSize, 4);
  for (std::size_t i = 0; i < sampleBytes; ++i) out[44 + i] = static_cast<unsigned char>(i + 1);
  return out;
}

}  // namespace qel::test
