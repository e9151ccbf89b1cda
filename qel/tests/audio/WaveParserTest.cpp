#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "WaveBytes.h"
#include "qel/macbank/WaveParser.h"

namespace qel {
namespace {

// Like the bank's Data: the file's bytes and one terminating zero byte, which
// the size counts.
std::vector<unsigned char> waveData(const test::WaveHeader& header, std::size_t sampleBytes) {
  std::vector<unsigned char> bytes = test::waveBytes(header, sampleBytes);
  bytes.push_back(0);
  return bytes;
}

struct LoadCase {
  const char* what;
  test::WaveHeader header;
  std::size_t sampleBytes;
  int sampleRate, channels, bytesPerSample, sampleCount;
  const char* out;  // everything printed on standard output
  const char* err;  // everything printed on standard error
};

TEST(WaveParser, ReadsHeaderFieldsAndWarnsWithoutStopping) {
  const LoadCase cases[] = {
      {"mono 16-bit", {}, 1000, 44100, 1, 2, 500, "", ""},
      {"stereo 16-bit", {.channels = 2, .sampleRate = 22050}, 1000, 22050, 2, 2, 500, "", ""},
      {"8-bit", {.bitsPerSample = 8}, 1000, 44100, 1, 1, 1000, "", ""},
      {"float format",
       {.audioFormat = 3, .bitsPerSample = 32},
       1000,
       44100,
       1,
       4,
       250,
       "",
       "Wave expected audio format 1 representing audio PCM format, 3 found instead.\n"},
      {"12 bits",
       {.bitsPerSample = 12},
       1000,
       44100,
       1,
       1,
       1000,
       "WARNING: Wave bits-per-sample = 12\n",
       ""},
      {"rate 0", {.sampleRate = 0}, 1000, 0, 1, 2, 500, "WARNING: Wave sample-rate = 0\n", ""},
      {"rate 250000", {.sampleRate = 250000}, 1000, 250000, 1, 2, 500, "", ""},
      {"rate 250001",
       {.sampleRate = 250001},
       1000,
       250001,
       1,
       2,
       500,
       "WARNING: Wave sample-rate = 250001\n",
       ""},
      {"negative rate",
       {.sampleRate = -5},
       1000,
       -5,
       1,
       2,
       500,
       "WARNING: Wave sample-rate = -5\n",
       ""},
      {"odd data size", {.dataSize = 3}, 3, 44100, 1, 2, 1, "", ""},
      // The terminating zero byte of the bank's buffer counts as data.
      {"one byte over", {.dataSize = 1001}, 1000, 44100, 1, 2, 500, "", ""},
      {"empty data", {.dataSize = 0}, 0, 44100, 1, 2, 0, "", ""},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<unsigned char> bytes = waveData(c.header, c.sampleBytes);
    AudioData audio;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    parseWave(&audio, bytes.data(), bytes.size());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out);
    EXPECT_EQ(err, c.err);
    EXPECT_EQ(audio.sampleRate, c.sampleRate);
    EXPECT_EQ(audio.channels, c.channels);
    EXPECT_EQ(audio.bytesPerSample, c.bytesPerSample);
    EXPECT_EQ(audio.sampleCount, c.sampleCount);
    EXPECT_EQ(audio.data, bytes.data() + 44);
  }
}

// Some stops write to standard output; the death-test matcher sees only
// standard error, so the child sends both there, unbuffered to keep their order.
void parseMerged(const std::vector<unsigned char>& bytes, std::size_t size) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  dup2(STDERR_FILENO, STDOUT_FILENO);
  AudioData audio;
  parseWave(&audio, bytes.data(), size);
}

struct StopCase {
  const char* what;
  test::WaveHeader header;
  std::size_t sampleBytes;
  std::size_t size;  // bytes handed to the parser; 0 means all of them
  const char* message;
};

TEST(WaveParserDeathTest, StopsOnHeadersItCannotRead) {
  const StopCase cases[] = {
      {"RIFX", {.riff = "RIFX"}, 10, 0, "Wave parser expected tag 'RIFF', found 'RIFX'\\.\n"},
      {"no WAVE", {.wave = "AVI "}, 10, 0, "expected tag 'WAVE', found 'AVI '\\.\n"},
      {"no fmt", {.fmt = "LIST"}, 10, 0, "expected tag 'fmt ', found 'LIST'\\.\n"},
      {"no data", {.dataTag = "fact"}, 10, 0, "expected tag 'data', found 'fact'\\.\n"},
      {"20 bytes",
       {},
       0,
       20,
       "^Wav data too small both riff header and wav header\\.  Cannot read\\.\n$"},
      {"43 bytes", {}, 0, 43, "Wav data too small both riff header and wav header"},
      {"6 bytes", {}, 0, 6, "^Wav data too small for riff header\\.\n$"},
      {"empty", {}, 0, 1, "^Wav data too small for riff header\\.\n$"},
      {"two bytes over",
       {.dataSize = 1002},
       1000,
       0,
       "^Size of data encoded in wav exceeds size of data given\\.$"},
      {"size past 4 GB", {.dataSize = 0xffffffffu}, 4, 0, "exceeds size of data given"},
      {"0 bits",
       {.bitsPerSample = 0},
       10,
       0,
       "^WARNING: Wave bits-per-sample = 0\nWave bits-per-sample = 0 is less than one byte"},
      {"7 bits", {.bitsPerSample = 7}, 10, 0, "bits-per-sample = 7 is less than one byte"},
      {"-7 bits", {.bitsPerSample = -7}, 10, 0, "bits-per-sample = -7 is less than one byte"},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<unsigned char> bytes = waveData(c.header, c.sampleBytes);
    const std::size_t size = c.size == 0 ? bytes.size() : c.size;
    EXPECT_EXIT(parseMerged(bytes, size), testing::ExitedWithCode(1), c.message);
  }
}

TEST(WaveParserDeathTest, ExpectTagShowsExpectedThenFound) {
  const unsigned char found[] = {'a', 'b', 'c', 'd'};
  expectTag(found, "abcd");
  EXPECT_EXIT(expectTag(found, "abce"), testing::ExitedWithCode(1),
              "^Wave parser expected tag 'abce', found 'abcd'\\.\n$");
}

}  // namespace
}  // namespace qel
