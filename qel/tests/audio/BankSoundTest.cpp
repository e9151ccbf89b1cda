/*
 * Loads sound files through a MacFileSystemBank and checks the samples that arrive at the player.
 * Names with certain WAV suffixes go to one reader and the rest to a decoder, and both must
 * deliver 16-bit samples to the player that the sound belongs to. A recording player keeps a copy
 * of each delivery, so no audio device is needed. The tests write their own files, some with
 * headers that disagree with their contents, into a directory named after the process and removed
 * after each test.
 */
#include <AL/alc.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Tone.h"
#include "helpers/WaveBytes.h"
#include "qel/audio/Context.h"
#include "qel/audio/Player.h"
#include "qel/audio/Sound.h"
#include "qel/macbank/MacFileSystemBank.h"

namespace qel {
namespace {

// Keeps what the bank hands over instead of printing it.
class RecordingPlayer : public Player {
 public:
  void loadSoundData(unsigned int sound, int rate, int count, int channelCount, int width,
                     const void* data) override {
    // The count covers all channels, so count times width is the size in bytes. It is multiplied
    // in 64 bits because 1,500,000,000 samples of 2 bytes would overflow an int.
    loads.push_back({sound, rate, count, channelCount, width,
                     std::vector<unsigned char>(
                         static_cast<const unsigned char*>(data),
                         static_cast<const unsigned char*>(data) + std::int64_t{count} * width)});
  }
  struct Load {
    unsigned int sound;
    int sampleRate, sampleCount, channels, bytesPerSample;
    std::vector<unsigned char> bytes;
  };
  std::vector<Load> loads;
};

class BankSoundTest : public testing::Test {
 protected:
  void SetUp() override {
    // Whatever is printed to standard output during a test is caught here and dropped in
    // TearDown(). The death tests are unaffected, as they match standard error.
    testing::internal::CaptureStdout();
    context_.makeCurrent();
    std::filesystem::create_directories(directory_ + "sounds");
    bank_.basePath = directory_;
  }
  void TearDown() override {
    std::filesystem::remove_all(directory_);
    testing::internal::GetCapturedStdout();
  }

  // A 16-bit mono file at 22050 Hz claiming dataSize bytes of samples and
  // holding sampleBytes: 1, 2, 3, ...
  void writeWave(const std::string& name, std::uint32_t dataSize, std::size_t sampleBytes) {
    const std::vector<unsigned char> bytes =
        test::waveBytes({.sampleRate = 22050, .dataSize = dataSize}, sampleBytes);
    std::FILE* file = std::fopen((directory_ + name).c_str(), "wb");
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }

  // Ends in a slash, so file names can be appended to it directly.
  std::string directory_ = (std::filesystem::temp_directory_path() /
                            ("qel-bank-sound-" + std::to_string(getpid()) + "/"))
                               .string();
  // Declared before the context, which is built on it and has to be destroyed first.
  RecordingPlayer player_;
  Context context_{&player_};
  MacFileSystemBank bank_;
};

TEST_F(BankSoundTest, HandsWaveSamplesToTheSoundsPlayer) {
  writeWave("sounds/a.wav", 6, 6);
  // The file was written under sounds/ but is asked for as a.wav, so the bank has to add this
  // directory to its base path.
  bank_.currentDirectory = "sounds/";
  Sound sound;
  bank_.loadSound(&sound, "a.wav");
  ASSERT_EQ(player_.loads.size(), 1u);
  const RecordingPlayer::Load& load = player_.loads[0];
  EXPECT_EQ(load.sound, 1u);
  EXPECT_EQ(load.sampleRate, 22050);
  EXPECT_EQ(load.channels, 1);
  EXPECT_EQ(load.bytesPerSample, 2);
  // Six bytes at 2 bytes a sample.
  EXPECT_EQ(load.sampleCount, 3);
  EXPECT_EQ(load.bytes, (std::vector<unsigned char>{1, 2, 3, 4, 5, 6}));
}

TEST_F(BankSoundTest, CountsTheBanksTerminatingZeroAsData) {
  writeWave("one-over.WAV", 7, 6);
  Sound sound;
  bank_.loadSound(&sound, "one-over.WAV");
  ASSERT_EQ(player_.loads.size(), 1u);
  // The header claims 7 bytes and the file holds 6; the terminating zero makes up the seventh.
  // Half of 7 rounds down to 3 samples, so the zero itself is not played.
  EXPECT_EQ(player_.loads[0].sampleCount, 3);

  // Eight claimed bytes reach past the terminating zero too, and the load stops the program.
  writeWave("two-over.WAV", 8, 6);
  EXPECT_EXIT(bank_.loadSound(&sound, "two-over.WAV"), testing::ExitedWithCode(1), "");
}

TEST_F(BankSoundTest, ChoosesTheReaderByExactSuffix) {
  struct Case {
    const char* name;
    const char* message;  // missing file, so the reader shows in the message
  };
  // The suffix counts only in all lower or all upper case and with its dot, so fx.Wav and a file
  // named just wav go to the decoder.
  const Case cases[] = {
      {"fx.wav", "^File not found: .*fx\\.wav\n$"},
      {"fx.wave", "^File not found: .*fx\\.wave\n$"},
      {"fx.WAV", "^File not found: .*fx\\.WAV\n$"},
      {"fx.WAVE", "^File not found: .*fx\\.WAVE\n$"},
      {"fx.Wav",
       "^getOpenALAudioData: ExtAudioFileOpenURL FAILED, Error = [0-9]+ \\(.+\\): .*/fx\\.Wav\n$"},
      {"music.ogg",
       "^getOpenALAudioData: ExtAudioFileOpenURL FAILED, Error = [0-9]+ "
       "\\(.*No such file or directory.*\\): .*/music\\.ogg\n$"},
      {"wav", "^getOpenALAudioData: ExtAudioFileOpenURL FAILED.*: .*/wav\n$"},
  };
  Sound sound;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(bank_.loadSound(&sound, c.name), testing::ExitedWithCode(1), c.message);
  }
}

TEST_F(BankSoundTest, RefusesDecodedFilesWithMoreThanTwoChannels) {
  // FLAC allows three channels, so the file itself is valid and the channel count alone causes the
  // refusal.
  test::writeTone(directory_ + "surround.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 8000, 3, 440,
                  0.1);
  Sound sound;
  EXPECT_EXIT(bank_.loadSound(&sound, "surround.flac"), testing::ExitedWithCode(1),
              "^getOpenALAudioData - Unsupported Format, channel count = 3: .*/surround\\.flac\n$");
}

// Only the stub is installed, as in a world before its sound is set up: the
// decoded samples must still reach the sound's player, as WAV samples do.
TEST_F(BankSoundTest, HandsDecodedSamplesToTheSoundsPlayer) {
  struct Case {
    const char* name;
    int format, sampleRate, channels;
    double levelTolerance;  // dB; the lossy codecs move the level a little
  };
  const Case cases[] = {
      {"tone.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 48000, 2, 0.01},
      {"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 1, 0.5},
      {"tone.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 2, 0.5},
      {"tone.caf", SF_FORMAT_CAF | SF_FORMAT_FLOAT, 22050, 2, 0.01},
      {"tone.w64", SF_FORMAT_W64 | SF_FORMAT_DOUBLE, 8000, 1, 0.01},
  };
  // No OpenAL context exists, so samples can arrive only by way of the recording player.
  ASSERT_EQ(alcGetCurrentContext(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::writeSamples(directory_ + c.name, c.format, c.sampleRate, c.channels,
                       test::testTone(c.sampleRate, c.channels, 0.5));
    // The player is shared by all cases, and the checks below expect exactly one delivery.
    player_.loads.clear();
    Sound sound;
    bank_.loadSound(&sound, c.name);
    ASSERT_EQ(player_.loads.size(), 1u);
    const RecordingPlayer::Load& load = player_.loads[0];
    EXPECT_EQ(load.sampleRate, c.sampleRate);
    EXPECT_EQ(load.channels, c.channels);
    EXPECT_EQ(load.bytesPerSample, 2);
    // Half a second of sound, counted over all channels: 48000 for the stereo file at 48000 Hz,
    // 22050 for the mono one at 44100 Hz.
    EXPECT_EQ(load.sampleCount, c.sampleRate * c.channels / 2);
    std::vector<float> left;
    // Each step skips one whole frame, so only the first channel is measured. The low byte comes
    // first, and the cast restores the sign: 0xFF, 0x80 make 0x80FF, which is -32513.
    for (std::size_t i = 0; i + 1 < load.bytes.size(); i += 2 * c.channels) {
      left.push_back(static_cast<float>(std::int16_t(load.bytes[i] | load.bytes[i + 1] << 8)) /
                     32768);
    }
    // A sine's root mean square is its amplitude divided by the square root of 2, so an unchanged
    // tone gives 0 dB. A tolerance of 0.5 dB allows about 6 percent.
    const double level =
        20 * std::log10(test::rootMeanSquare(left) / (test::kToneAmplitude / std::sqrt(2.0)));
    EXPECT_NEAR(level, 0, c.levelTolerance);
  }
}

// Samples wider than 16 bits keep their top 16; the rest is below hearing.
TEST_F(BankSoundTest, HandsWideSamplesOverAs16Bit) {
  // Two 24-bit samples, low byte first: 0x123401 and 0x80FFFF. Dropping the low byte leaves 0x1234
  // and 0x80FF; rounding would turn the second into 0x8100, so the test also pins truncation.
  const std::vector<unsigned char> samples = {0x01, 0x34, 0x12, 0xFF, 0xFF, 0x80};
  const std::vector<unsigned char> bytes =
      test::riffWave({test::formatChunk(1, 1, 8000, 24), {"data", samples}});
  std::FILE* file = std::fopen((directory_ + "wide.wav").c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  Sound sound;
  bank_.loadSound(&sound, "wide.wav");
  ASSERT_EQ(player_.loads.size(), 1u);
  EXPECT_EQ(player_.loads[0].bytesPerSample, 2);
  EXPECT_EQ(player_.loads[0].sampleCount, 2);
  EXPECT_EQ(player_.loads[0].bytes, (std::vector<unsigned char>{0x34, 0x12, 0xFF, 0x80}));
}

// Linux gives this in kilobytes. It is the highest use so far and does not fall when memory is
// freed, so a difference shows only growth beyond the earlier peak.
long peakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A header's length is a claim: what is decoded is what the file holds.
TEST_F(BankSoundTest, DecodesWhatAFileHoldsNotWhatItsHeaderClaims) {
  const std::string path = directory_ + "claims.flac";
  test::writeSamples(path, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 2,
                     test::testTone(44100, 2, 0.1));
  // STREAMINFO's total sample count: the low 4 bits of byte 21, then 22 to 25.
  std::FILE* file = std::fopen(path.c_str(), "r+b");
  ASSERT_NE(file, nullptr);
  // The low bits of byte 21 can stay as written: the true count of 4410 frames fits in 32 bits, so
  // they are already zero.
  const unsigned char claim[] = {0x0E, 0xE6, 0xB2, 0x80};  // 250,000,000 frames
  std::fseek(file, 22, SEEK_SET);
  std::fwrite(claim, 1, sizeof claim, file);
  std::fclose(file);
  ASSERT_LT(std::filesystem::file_size(path), 16384u);

  const long before = peakKilobytes();
  Sound sound;
  bank_.loadSound(&sound, "claims.flac");
  // Memory reserved and filled for the claim would take 1,000,000,000 bytes, at 4 bytes a stereo
  // frame, far above this limit of 64 MiB.
  EXPECT_LT(peakKilobytes() - before, 64 * 1024) << "kilobytes taken at the peak";
  ASSERT_EQ(player_.loads.size(), 1u);
  // A tenth of a second at 44100 Hz is 4410 frames of two samples each.
  EXPECT_EQ(player_.loads[0].sampleCount, 2 * 4410);
}

}  // namespace
}  // namespace qel
