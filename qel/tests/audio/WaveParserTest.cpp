/*
 * Feeds WAV files built in memory to parseWave, which fills an AudioData, returns the sample
 * encoding, and leaves the data pointer inside the given bytes. One table varies the fields of the
 * canonical 44-byte header, another arranges chunks in other orders and sizes, and two more hold
 * input that must end the process with code 1. Each whole file gets one extra zero byte, as in the
 * bank's buffers, so size limits are shifted by one. The stopping cases go through parseMerged in
 * a child process, where both output streams can be matched as one text.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "helpers/WaveBytes.h"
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
  // sampleCount counts the samples of all channels together, not frames.
  int sampleRate, channels, bytesPerSample, sampleCount;
  const char* out;  // everything printed on standard output
  const char* err;  // everything printed on standard error
  SampleEncoding encoding = SampleEncoding::integer;
};

TEST(WaveParser, ReadsHeaderFieldsAndWarnsWithoutStopping) {
  // Bytes per sample are the bits divided by 8, rounded down, so 12 bits give 1. The count is the
  // data size divided by that, cut to whole frames: 1002 bytes of 16-bit stereo are 501 samples,
  // of which 500 make 250 frames. Formats 3 and 7 print a note on standard error but are still
  // read.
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
       "Wave expected audio format 1 representing audio PCM format, 3 found instead.\n",
       SampleEncoding::floating},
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
      // Players take whole frames only.
      {"half a frame at the end",
       {.channels = 2, .dataSize = 1002},
       1002,
       44100,
       2,
       2,
       500,
       "",
       ""},
      {"u-law",
       {.audioFormat = 7, .bitsPerSample = 8},
       1000,
       44100,
       1,
       1,
       1000,
       "",
       "Wave expected audio format 1 representing audio PCM format, 7 found instead.\n",
       SampleEncoding::muLaw},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<unsigned char> bytes = waveData(c.header, c.sampleBytes);
    AudioData audio;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(parseWave(&audio, bytes.data(), bytes.size(), "x.wav"), c.encoding);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out);
    EXPECT_EQ(err, c.err);
    EXPECT_EQ(audio.sampleRate, c.sampleRate);
    EXPECT_EQ(audio.channels, c.channels);
    EXPECT_EQ(audio.bytesPerSample, c.bytesPerSample);
    EXPECT_EQ(audio.sampleCount, c.sampleCount);
    // The samples are not copied: they start right after the 44-byte header in bytes, which must
    // therefore outlive audio.
    EXPECT_EQ(audio.data, bytes.data() + 44);
  }
}

// Some stops write to standard output; the death-test matcher sees only
// standard error, so the child sends both there, unbuffered to keep their order.
void parseMerged(const std::vector<unsigned char>& bytes, std::size_t size) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  dup2(STDERR_FILENO, STDOUT_FILENO);
  AudioData audio;
  parseWave(&audio, bytes.data(), size, "x.wav");
}

struct StopCase {
  const char* what;
  test::WaveHeader header;
  std::size_t sampleBytes;
  std::size_t size;  // bytes handed to the parser; 0 means all of them
  const char* message;
};

TEST(WaveParserDeathTest, StopsOnHeadersItCannotRead) {
  // Rows that keep the default dataSize of 1000 with 10 sample bytes also show the order of
  // checks: bad tags and bits below 8 are reported before the size mismatch. The ADPCM and 40-bit
  // rows set a dataSize that fits, so the format alone can stop them. In the 4 GB row, adding 44
  // to 0xffffffff in 32 bits would wrap to 43 and seem to fit; the parser must still refuse it.
  // "Two bytes over" claims 1002 where the extra zero byte makes 1001 available.
  const StopCase cases[] = {
      {"RIFX", {.riff = "RIFX"}, 10, 0, "Wave parser expected tag 'RIFF', found 'RIFX': x\\.wav\n"},
      {"no WAVE", {.wave = "AVI "}, 10, 0, "expected tag 'WAVE', found 'AVI ': x\\.wav\n"},
      {"20 bytes",
       {},
       0,
       20,
       "^Wav data too small both riff header and wav header\\.  Cannot read: x\\.wav\n$"},
      {"43 bytes", {}, 0, 43, "Wav data too small both riff header and wav header"},
      {"6 bytes", {}, 0, 6, "^Wav data too small for riff header: x\\.wav\n$"},
      {"empty", {}, 0, 1, "^Wav data too small for riff header: x\\.wav\n$"},
      {"two bytes over",
       {.dataSize = 1002},
       1000,
       0,
       "^Size of data encoded in wav exceeds size of data given: x\\.wav$"},
      {"size past 4 GB", {.dataSize = 0xffffffffu}, 4, 0, "exceeds size of data given"},
      {"0 bits",
       {.bitsPerSample = 0},
       10,
       0,
       "^WARNING: Wave bits-per-sample = 0\nWave bits-per-sample = 0 is less than one byte"},
      {"7 bits",
       {.bitsPerSample = 7},
       10,
       0,
       "bits-per-sample = 7 is less than one byte per sample; cannot count samples: x\\.wav\n"},
      {"-7 bits", {.bitsPerSample = -7}, 10, 0, "bits-per-sample = -7 is less than one byte"},
      // Read on, these would play as noise.
      {"ADPCM",
       {.audioFormat = 2, .dataSize = 10},
       10,
       0,
       "^Wave expected audio format 1 representing audio PCM format, 2 found instead\\.\n"
       "Wave samples in format 2 of 16 bits cannot be played: x\\.wav\n$"},
      {"40-bit integers",
       {.bitsPerSample = 40, .dataSize = 10},
       10,
       0,
       "format 1 of 40 bits cannot be played"},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<unsigned char> bytes = waveData(c.header, c.sampleBytes);
    // The whole buffer includes the zero byte. Because 0 means everything, the empty file is given
    // as size 1, that byte alone.
    const std::size_t size = c.size == 0 ? bytes.size() : c.size;
    // The message is a regular expression that may match anywhere in the output, so rows without ^
    // and $ check just a part of it.
    EXPECT_EXIT(parseMerged(bytes, size), testing::ExitedWithCode(1), c.message);
  }
}

using test::WaveChunk;

// With its 8-byte chunk header this takes 34 bytes, the 34 in the offsets below.
const WaveChunk kList = {"LIST", std::vector<unsigned char>(26, 'i')};
// Five bytes of body need one byte of padding, so the chunk takes 8 + 5 + 1 = 14 bytes. A walk
// that ignored the padding would look for the next tag one byte early.
const WaveChunk kOddChunk = {"note", {1, 2, 3, 4, 5}};
// 24 bytes divide into whole frames in each layout used below, for example 4 frames of 24-bit
// stereo or 3 of 64-bit mono, so no samples are cut off.
const WaveChunk kSamples = {"data", std::vector<unsigned char>(24, 7)};

struct ChunkCase {
  const char* what;
  std::vector<WaveChunk> chunks;
  int channels, bytesPerSample, sampleCount;
  // Offset of the first sample: 12 bytes of RIFF header, the chunks before the samples, and the
  // 8-byte header of the data chunk. For "LIST first" that is 12 + 34 + 24 + 8 = 78.
  std::size_t dataAt;
  SampleEncoding encoding;
};

TEST(WaveParser, WalksTheChunksOfOtherLayouts) {
  // Extensible formats are resolved to the code in their sub-format, 1 for integers and 3 for
  // floats. In the last row the samples come before their format, so their count can be worked out
  // only after the walk has gone past them: 24 bytes of 4-byte floats give 6.
  const ChunkCase cases[] = {
      {"LIST first",
       {kList, test::formatChunk(1, 2, 8000, 16), kSamples},
       2,
       2,
       12,
       12 + 34 + 24 + 8,
       SampleEncoding::integer},
      {"odd-sized chunk padded",
       {test::formatChunk(1, 1, 8000, 8), kOddChunk, kSamples},
       1,
       1,
       24,
       12 + 24 + 14 + 8,
       SampleEncoding::integer},
      {"18-byte format",
       {test::formatChunk(7, 1, 8000, 8, 18), {"fact", {24, 0, 0, 0}}, kSamples},
       1,
       1,
       24,
       12 + 26 + 12 + 8,
       SampleEncoding::muLaw},
      {"a-law",
       {test::formatChunk(6, 2, 8000, 8, 18), kSamples},
       2,
       1,
       24,
       12 + 26 + 8,
       SampleEncoding::aLaw},
      {"extensible 24-bit",
       {test::extensibleChunk(1, 2, 8000, 24), kSamples},
       2,
       3,
       8,
       12 + 48 + 8,
       SampleEncoding::integer},
      {"extensible 64-bit float",
       {test::extensibleChunk(3, 1, 8000, 64), kSamples},
       1,
       8,
       3,
       12 + 48 + 8,
       SampleEncoding::floating},
      {"format after the samples",
       {kSamples, test::formatChunk(3, 2, 8000, 32)},
       2,
       4,
       6,
       12 + 8,
       SampleEncoding::floating},
  };
  for (const ChunkCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<unsigned char> bytes = test::riffWave(c.chunks);
    bytes.push_back(0);
    AudioData audio;
    testing::internal::CaptureStdout();
    EXPECT_EQ(parseWave(&audio, bytes.data(), bytes.size(), "x.wav"), c.encoding);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(audio.sampleRate, 8000);
    EXPECT_EQ(audio.channels, c.channels);
    EXPECT_EQ(audio.bytesPerSample, c.bytesPerSample);
    EXPECT_EQ(audio.sampleCount, c.sampleCount);
    EXPECT_EQ(audio.data, bytes.data() + c.dataAt);
  }
}

TEST(WaveParserDeathTest, NamesTheFileItCannotPlay) {
  const WaveChunk format = test::formatChunk(1, 1, 8000, 16);
  WaveChunk foreignGuid = test::extensibleChunk(1, 1, 8000, 16);
  // The sub-format identifier fills bytes 24 to 39 of the extensible format chunk, and its first
  // two bytes hold the format code. Changing byte 30 keeps code 1 but breaks the rest, so the
  // parser must not take it for integers and reports the outer format, 65534.
  foreignGuid.body[30] = 0x11;
  struct Case {
    const char* what;
    std::vector<WaveChunk> chunks;
    const char* message;
  };
  // None of these rows has a 16-byte format chunk followed directly by the data chunk, so they all
  // differ from the canonical 44-byte layout.
  const Case cases[] = {
      {"no format chunk", {kList, kSamples}, "^Wave file has no format chunk: x\\.wav\n$"},
      {"no data chunk", {format, kList}, "^Wave file has no data chunk: x\\.wav\n$"},
      {"short format chunk",
       {kList, {"fmt ", std::vector<unsigned char>(14)}, kSamples},
       "^Wave format chunk of 14 bytes cannot be read: x\\.wav\n$"},
      {"foreign sub-format",
       {foreignGuid, kSamples},
       "^Wave samples in format 65534 of 16 bits cannot be played: x\\.wav\n$"},
      {"16-bit float",
       {kList, test::formatChunk(3, 1, 8000, 16), kSamples},
       "format 3 of 16 bits cannot be played"},
      {"a-law of 16 bits",
       {kList, test::formatChunk(6, 1, 8000, 16), kSamples},
       "format 6 of 16 bits cannot be played"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<unsigned char> bytes = test::riffWave(c.chunks);
    bytes.push_back(0);
    EXPECT_EXIT(parseMerged(bytes, bytes.size()), testing::ExitedWithCode(1), c.message);
  }
  // The data chunk claims two bytes more than the file holds.
  std::vector<unsigned char> bytes = test::riffWave({kList, format, kSamples});
  // The data chunk is last: 4 bytes of size and 24 of samples, so its size field starts 28 bytes
  // from the end. The low byte goes from 24 to 26. This must come before the zero byte is added,
  // which would shift the offset; that byte makes 25 available, one too few.
  bytes[bytes.size() - 28] = 26;
  bytes.push_back(0);
  EXPECT_EXIT(parseMerged(bytes, bytes.size()), testing::ExitedWithCode(1),
              "^Wave data chunk of 26 bytes runs past the end of the file: x\\.wav\n$");
}

TEST(WaveParserDeathTest, ExpectTagShowsExpectedThenFound) {
  // Four characters with no terminating zero, as tags lie in a file, so the message has to print
  // exactly four.
  const unsigned char found[] = {'a', 'b', 'c', 'd'};
  // A matching tag returns without stopping; the next call differs in its last character alone, so
  // all four must be compared.
  expectTag(found, "abcd", "x.wav");
  EXPECT_EXIT(expectTag(found, "abce", "x.wav"), testing::ExitedWithCode(1),
              "^Wave parser expected tag 'abce', found 'abcd': x\\.wav\n$");
}

}  // namespace
}  // namespace qel
