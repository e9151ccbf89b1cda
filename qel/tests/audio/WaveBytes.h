#pragma once

#include <cstdint>
#include <vector>

namespace qel::test {

// The fields of a canonical 44-byte WAV header that tests vary.
struct WaveHeader {
  const char* riff = "RIFF";
  const char* wave = "WAVE";
  const char* fmt = "fmt ";
  const char* dataTag = "data";
  int audioFormat = 1;
  int channels = 1;
  int sampleRate = 44100;
  int bitsPerSample = 16;
  std::uint32_t dataSize = 1000;
};

// The header followed by sampleBytes bytes of samples, 1, 2, 3, ... (mod 256),
// whatever dataSize claims.
std::vector<unsigned char> waveBytes(const WaveHeader& header, std::size_t sampleBytes);

}  // namespace qel::test
