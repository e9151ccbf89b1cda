#include <AL/alc.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Tone.h"
#include "WaveBytes.h"
#include "qel/Context.h"
#include "qel/Player.h"
#include "qel/Sound.h"
#include "qel/macbank/MacFileSystemBank.h"

namespace qel {
namespace {

// Keeps what the bank hands over instead of printing it.
class RecordingPlayer : public Player {
 public:
  void loadSoundData(unsigned int sound, int rate, int count, int channelCount, int width,
                     const void* data) override {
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
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }

  std::string directory_ = (std::filesystem::temp_directory_path() /
                            ("qel-bank-sound-" + std::to_string(getpid()) + "/"))
                               .string();
  RecordingPlayer player_;
  Context context_{&player_};
  MacFileSystemBank bank_;
};

TEST_F(BankSoundTest, HandsWaveSamplesToTheSoundsPlayer) {
  writeWave("sounds/a.wav", 6, 6);
  bank_.currentDirectory = "sounds/";
  Sound sound;
  bank_.loadSound(&sound, "a.wav");
  ASSERT_EQ(player_.loads.size(), 1u);
  const RecordingPlayer::Load& load = player_.loads[0];
  EXPECT_EQ(load.sound, 1u);
  EXPECT_EQ(load.sampleRate, 22050);
  EXPECT_EQ(load.channels, 1);
  EXPECT_EQ(load.bytesPerSample, 2);
  EXPECT_EQ(load.sampleCount, 3);
  EXPECT_EQ(load.bytes, (std::vector<unsigned char>{1, 2, 3, 4, 5, 6}));
}

TEST_F(BankSoundTest, CountsTheBanksTerminatingZeroAsData) {
  writeWave("one-over.WAV", 7, 6);
  Sound sound;
  bank_.loadSound(&sound, "one-over.WAV");
  ASSERT_EQ(player_.loads.size(), 1u);
  EXPECT_EQ(player_.loads[0].sampleCount, 3);

  writeWave("two-over.WAV", 8, 6);
  EXPECT_EXIT(bank_.loadSound(&sound, "two-over.WAV"), testing::ExitedWithCode(1), "");
}

TEST_F(BankSoundTest, ChoosesTheReaderByExactSuffix) {
  struct Case {
    const char* name;
    const char* message;  // missing file, so the reader shows in the message
  };
  const Case cases[] = {
      {"fx.wav", "^File not found: .*fx\\.wav\n$"},
      {"fx.wave", "^File not found: .*fx\\.wave\n$"},
      {"fx.WAV", "^File not found: .*fx\\.WAV\n$"},
      {"fx.WAVE", "^File not found: .*fx\\.WAVE\n$"},
      {"fx.Wav", "^getOpenALAudioData: ExtAudioFileOpenURL FAILED, Error = [0-9]+ \\(.+\\)\n$"},
      {"music.mp3", "^getOpenALAudioData: ExtAudioFileOpenURL FAILED, Error = [0-9]+"},
      {"wav", "^getOpenALAudioData: ExtAudioFileOpenURL FAILED"},
  };
  Sound sound;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(bank_.loadSound(&sound, c.name), testing::ExitedWithCode(1), c.message);
  }
}

TEST_F(BankSoundTest, RefusesDecodedFilesWithMoreThanTwoChannels) {
  test::writeTone(directory_ + "surround.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 8000, 3, 440,
                  0.1);
  Sound sound;
  EXPECT_EXIT(bank_.loadSound(&sound, "surround.flac"), testing::ExitedWithCode(1),
              "^getOpenALAudioData - Unsupported Format, channel count = 3\\.\n$");
}

// Decoded samples go to OpenAL, not to the sound's player, so with only the
// stub there is no OpenAL context to take them.
TEST_F(BankSoundTest, HandsDecodedSamplesToOpenALNotThePlayer) {
  test::writeTone(directory_ + "tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 8000, 1, 440, 0.1);
  ASSERT_EQ(alcGetCurrentContext(), nullptr);
  Sound sound;
  EXPECT_EXIT(bank_.loadSound(&sound, "tone.ogg"), testing::ExitedWithCode(1),
              "^OpenAL error = 0xa004 loading audio file: .*/tone\\.ogg\n$");
  EXPECT_TRUE(player_.loads.empty());
}

}  // namespace
}  // namespace qel
