/*
 * Makes sine tones, writes them through libsndfile and measures the pitch and level of samples.
 * The tones come from sine; writeTone and codedSamples go through writeSamples, which closes the
 * file before it returns, so codedSamples can read the bytes back at once. The two measuring
 * functions work on samples in memory and touch no file.
 */
#include "Tone.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>

namespace qel::test {

namespace {

// The last pitch serves the channels beyond the list, so {440, 660, 0} leaves a third channel
// silent and a single pitch fills them all. pitches must not be empty, as size() - 1 would wrap.
std::vector<float> sine(int sampleRate, int channels, double seconds,
                        const std::vector<double>& pitches) {
  const auto frames = static_cast<std::size_t>(std::lround(sampleRate * seconds));
  std::vector<float> samples(frames * channels);
  for (std::size_t i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) {
      const double pitch = pitches[std::min<std::size_t>(c, pitches.size() - 1)];
      samples[i * channels + c] = static_cast<float>(
          pitch == 0 ? 0
                     : kToneAmplitude * std::sin(2 * std::numbers::pi * pitch * i / sampleRate));
    }
  }
  return samples;
}

}  // namespace

std::vector<float> testTone(int sampleRate, int channels, double seconds) {
  return sine(sampleRate, channels, seconds, {kLeftPitch, kRightPitch, 0});
}

void writeSamples(const std::string& path, int format, int sampleRate, int channels,
                  const std::vector<float>& samples) {
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  // A failed ASSERT returns from this function only; the caller runs on.
  ASSERT_NE(file, nullptr) << "libsndfile cannot write " << path << ": " << sf_strerror(nullptr);
  const auto frames = static_cast<sf_count_t>(samples.size() / channels);
  EXPECT_EQ(sf_writef_float(file, samples.data(), frames), frames);
  sf_close(file);
}

std::vector<unsigned char> codedSamples(int subtype, int sampleRate, int channels,
                                        const std::vector<float>& samples) {
  // The process id keeps test processes running side by side from sharing a file.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("qel-coded-" + std::to_string(getpid()) + ".raw");
  writeSamples(path, SF_FORMAT_RAW | SF_ENDIAN_LITTLE | subtype, sampleRate, channels, samples);
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
  std::filesystem::remove(path);
  return bytes;
}

void writeTone(const std::string& path, int format, int sampleRate, int channels, double frequency,
               double seconds) {
  writeSamples(path, format, sampleRate, channels,
               sine(sampleRate, channels, seconds, {frequency}));
}

double toneFrequency(const std::vector<float>& samples, int sampleRate) {
  double first = -1, last = -1;
  int crossings = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    // For -0.1 at index 9 and 0.3 at index 10 the crossing is at 9 + 0.1 / 0.4 = 9.25. Neighbours
    // count as consecutive in time, so interleaved channels must be separated first.
    if (samples[i - 1] < 0 && samples[i] >= 0) {
      // Interpolated between the two samples, for sub-sample precision.
      const double at = i - 1 + samples[i - 1] / (samples[i - 1] - samples[i]);
      if (first < 0) first = at;
      last = at;
      ++crossings;
    }
  }
  if (crossings < 2) return 0;
  // n crossings span n - 1 periods: crossings at 10, 110 and 210 at 44100 Hz give 2 * 44100 / 200
  // = 441 Hz.
  return (crossings - 1) * sampleRate / (last - first);
}

double rootMeanSquare(const std::vector<float>& samples) {
  double sum = 0;
  for (float s : samples) sum += double{s} * s;
  return samples.empty() ? 0 : std::sqrt(sum / samples.size());
}

}  // namespace qel::test
