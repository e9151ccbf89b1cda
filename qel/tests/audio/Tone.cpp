#include "Tone.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <numbers>

namespace qel::test {

void writeTone(const std::string& path, int format, int sampleRate, int channels, double frequency,
               double seconds) {
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(file, nullptr) << "libsndfile cannot write " << path << ": " << sf_strerror(nullptr);
  const auto frames = static_cast<sf_count_t>(sampleRate * seconds);
  std::vector<float> samples(static_cast<std::size_t>(frames * channels));
  for (sf_count_t i = 0; i < frames; ++i) {
    const double value = 0.5 * std::sin(2 * std::numbers::pi * frequency * i / sampleRate);
    for (int c = 0; c < channels; ++c) samples[i * channels + c] = static_cast<float>(value);
  }
  EXPECT_EQ(sf_writef_float(file, samples.data(), frames), frames);
  sf_close(file);
}

double toneFrequency(const std::vector<float>& samples, int sampleRate) {
  double first = -1, last = -1;
  int crossings = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if (samples[i - 1] < 0 && samples[i] >= 0) {
      // Interpolated between the two samples, for sub-sample precision.
      const double at = i - 1 + samples[i - 1] / (samples[i - 1] - samples[i]);
      if (first < 0) first = at;
      last = at;
      ++crossings;
    }
  }
  if (crossings < 2) return 0;
  return (crossings - 1) * sampleRate / (last - first);
}

double rootMeanSquare(const std::vector<float>& samples) {
  double sum = 0;
  for (float s : samples) sum += double{s} * s;
  return samples.empty() ? 0 : std::sqrt(sum / samples.size());
}

}  // namespace qel::test
