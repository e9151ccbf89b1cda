/*
 * Checks how SoundSamples turns decoded file data into samples of a playable width. Wider integers
 * and G.711 codes become 16-bit, doubles become floats, and 8-bit and 16-bit integers stay in the
 * caller's buffer. The static toInt16 is checked on its own for scaling and clipping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "qel/audio/SoundSamples.h"

namespace qel {
namespace {

// Copies the samples out for comparison. It reads two bytes per sample, so the audio must already
// be 16-bit; sampleCount covers all channels together.
std::vector<std::int16_t> asInt16(const AudioData& audio) {
  const auto* samples = static_cast<const std::int16_t*>(audio.data);
  return {samples, samples + audio.sampleCount};
}

TEST(SoundSamples, MakesIntegersWiderThan16BitsAndG711Codes16Bit) {
  struct Case {
    const char* what;
    SampleEncoding encoding;
    int bytesPerSample;
    std::vector<unsigned char> bytes;
    std::vector<std::int16_t> expected;
  };
  // Integers are little-endian and keep their top 16 bits without rounding: AB 34 12 is 0x1234AB
  // and gives 0x1234, where rounding would give 0x1235.
  const Case cases[] = {
      {"24-bit",
       SampleEncoding::integer,
       3,
       {0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x80, 0xAB, 0x34, 0x12},
       {32767, -32768, 0x1234}},
      {"32-bit",
       SampleEncoding::integer,
       4,
       {0x00, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0x34, 0x12},
       {-32768, 0x1234}},
      // G.711's decoding table: silence, both full scales, the smallest steps.
      {"u-law",
       SampleEncoding::muLaw,
       1,
       {0xFF, 0x7F, 0x80, 0x00, 0xFE, 0x7E},
       {0, 0, 32124, -32124, 8, -8}},
      {"a-law",
       SampleEncoding::aLaw,
       1,
       {0xD5, 0x55, 0xAA, 0x2A, 0xD4},
       {8, -8, 32256, -32256, 24}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The table is const, so each case hands over a writable copy, which has to outlive samples.
    std::vector<unsigned char> buffer = c.bytes;
    const AudioData file{8000, 1, static_cast<int>(c.expected.size()), c.bytesPerSample,
                         buffer.data()};
    const SoundSamples samples(file, c.encoding, buffer.data(), "x.wav");
    EXPECT_EQ(samples.audio().bytesPerSample, 2);
    EXPECT_EQ(samples.audio().sampleCount, file.sampleCount);
    EXPECT_EQ(samples.audio().sampleRate, 8000);
    EXPECT_EQ(asInt16(samples.audio()), c.expected);
  }
}

TEST(SoundSamples, PassesPlayableSamplesAndNarrowsDoubles) {
  std::vector<unsigned char> bytes = {1, 2, 3, 4, 5, 6, 7, 8};
  for (int width : {1, 2}) {
    const AudioData file{8000, 2, 8 / width, width, bytes.data()};
    const SoundSamples samples(file, SampleEncoding::integer, bytes.data(), "x.wav");
    // The same address shows that nothing was copied, so the buffer must live as long as the
    // samples are used.
    EXPECT_EQ(samples.audio().data, bytes.data());
    EXPECT_EQ(samples.audio().bytesPerSample, width);
  }
  const double values[] = {0.25, -1.0, 1e-3};
  std::vector<unsigned char> buffer(sizeof values);
  std::memcpy(buffer.data(), values, sizeof values);
  const SoundSamples samples(AudioData{8000, 1, 3, 8, buffer.data()}, SampleEncoding::floating,
                             buffer.data(), "x.wav");
  ASSERT_EQ(samples.audio().bytesPerSample, 4);
  const auto* floats = static_cast<const float*>(samples.audio().data);
  EXPECT_EQ(floats[0], 0.25f);
  EXPECT_EQ(floats[1], -1.0f);
  // Unlike 0.25 and -1, 1e-3 has no exact binary form, so this value shows the rounding to float.
  EXPECT_EQ(floats[2], 1e-3f);
}

TEST(SoundSamples, ScalesFloatsTo16BitAndClips) {
  // The factor is 32768: 0.5 gives 16384 and -1 gives -32768 exactly, but 1 would give 32768, one
  // past the largest value, and is clipped to 32767.
  EXPECT_EQ(SoundSamples::toInt16(0.5f), 16384);
  EXPECT_EQ(SoundSamples::toInt16(-1.0f), -32768);
  EXPECT_EQ(SoundSamples::toInt16(1.0f), 32767);
  EXPECT_EQ(SoundSamples::toInt16(7.5f), 32767);
  EXPECT_EQ(SoundSamples::toInt16(-7.5f), -32768);
  // NaN has no place in the range, and converting it directly to an integer is undefined in C++,
  // so it gets a fixed result, the lower limit.
  EXPECT_EQ(SoundSamples::toInt16(std::numeric_limits<float>::quiet_NaN()), -32768);
}

}  // namespace
}  // namespace qel
