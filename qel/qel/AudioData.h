#pragma once

namespace qel {

// Samples as a WAV file holds them, described in place: data points into the
// buffer that was parsed and is valid only as long as that buffer.
struct AudioData {
  int sampleRate = 0;      // per second, per channel
  int channels = 0;        // interleaved in data
  int sampleCount = 0;     // samples of all channels counted separately
  int bytesPerSample = 0;  // one sample of one channel
  const void* data = nullptr;
};

}  // namespace qel
