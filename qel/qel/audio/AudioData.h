#pragma once

namespace qel {

// Samples described in place: data points into a buffer that the record does
// not own and is valid only as long as that buffer. Every player takes 8-bit
// unsigned and 16-bit signed integers and 32-bit floats (4 bytes per sample).
struct AudioData {
  int sampleRate = 0;      // per second, per channel
  int channels = 0;        // interleaved in data
  int sampleCount = 0;     // samples of all channels counted separately
  int bytesPerSample = 0;  // one sample of one channel
  const void* data = nullptr;
};

// How the samples of a sound file are coded: linear integers (8-bit unsigned,
// wider ones signed), IEEE floats, or the logarithmic 8-bit G.711 codes.
enum class SampleEncoding { integer, floating, muLaw, aLaw };

}  // namespace qel
