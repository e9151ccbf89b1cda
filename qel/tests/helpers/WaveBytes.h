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

// A WAV file chunk by chunk, as tools other than the canonical writers lay
// it out.
struct WaveChunk {
  const char* tag;
  std::vector<unsigned char> body;
};

// "RIFF", its size, "WAVE", then each chunk: tag, size, body, and a pad byte
// after an odd-sized body.
std::vector<unsigned char> riffWave(const std::vector<WaveChunk>& chunks);

// A "fmt " chunk of formatSize bytes (16 or more; the bytes after the 16th
// are zero, so an 18-byte one has cbSize 0).
WaveChunk formatChunk(int audioFormat, int channels, int sampleRate, int bitsPerSample,
                      int formatSize = 16);

// A 40-byte WAVE_FORMAT_EXTENSIBLE "fmt " chunk whose sub-format GUID names
// subFormat (1 PCM, 3 float) with the standard GUID tail.
WaveChunk extensibleChunk(int subFormat, int channels, int sampleRate, int bitsPerSample);

}  // namespace qel::test
