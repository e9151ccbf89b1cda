// Sounds loaded through the bank and played by OpenALPlayer, rendered by an
// OpenAL Soft loopback device and measured.
//
// OpenALPlayer opens the default (here the null) device for its contexts; the
// loopback context is made current after that, so the sources and buffers
// the player makes, and everything played on them, land on the loopback.
#include <AL/al.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Loopback.h"
#include "Tone.h"
#include "qel/Context.h"
#include "qel/OpenALPlayer.h"
#include "qel/Sound.h"
#include "qel/Source.h"
#include "qel/macbank/MacFileSystemBank.h"

namespace qel {
namespace {

class PlaybackTest : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(directory_);
    bank_.basePath = directory_;
    context_.makeCurrent();
    loopback_.emplace();
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  std::string directory_ =
      (std::filesystem::temp_directory_path() / ("qel-playback-" + std::to_string(getpid()) + "/"))
          .string();
  MacFileSystemBank bank_;
  OpenALPlayer player_;
  Context context_{&player_};
  std::optional<test::Loopback> loopback_;
};

TEST_F(PlaybackTest, PlaysEachKindOfFileAtItsPitch) {
  struct Case {
    const char* name;
    int format, channels;
    double frequency;
    int bufferBytes;  // one second; decoded files become 16-bit
  };
  const Case cases[] = {
      {"tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 440, 88200},
      {"tone.WAVE", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 2, 523.25, 88200},
      {"tone.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, 660, 176400},
      {"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 330, 88200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::writeTone(directory_ + c.name, c.format, test::Loopback::kSampleRate, c.channels,
                    c.frequency, 1.0);
    Sound sound;
    Source source;
    bank_.loadSound(&sound, c.name);
    ALint bufferBytes = 0;
    alGetBufferi(static_cast<ALuint>(sound.handle), AL_SIZE, &bufferBytes);
    EXPECT_EQ(bufferBytes, c.bufferBytes);
    sound.source = &source;
    sound.play(1.0);
    EXPECT_TRUE(source.isPlaying());
    const std::vector<float> played = loopback_->render(0.5);
    EXPECT_NEAR(test::toneFrequency(played, test::Loopback::kSampleRate), c.frequency, 0.5);
    EXPECT_GT(test::rootMeanSquare(played), 0.1);
    sound.stop();
    EXPECT_FALSE(source.isPlaying());
  }
}

TEST_F(PlaybackTest, PlaysOnceOrLoops) {
  test::writeTone(directory_ + "blip.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                  test::Loopback::kSampleRate, 1, 1000, 0.1);
  Sound sound;
  Source source;
  bank_.loadSound(&sound, "blip.wav");
  sound.source = &source;
  // Looping first: playing once afterwards must clear the looping flag.
  for (bool loop : {true, false}) {
    SCOPED_TRACE(loop ? "looping" : "once");
    sound.loop = loop;
    sound.play(1.0);
    loopback_->render(0.15);
    const std::vector<float> after = loopback_->render(0.1);
    EXPECT_EQ(source.isPlaying(), loop);
    if (loop) {
      EXPECT_NEAR(test::toneFrequency(after, test::Loopback::kSampleRate), 1000, 1);
    } else {
      EXPECT_EQ(test::rootMeanSquare(after), 0);
    }
  }
}

TEST_F(PlaybackTest, ScalesByGain) {
  test::writeTone(directory_ + "tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                  test::Loopback::kSampleRate, 1, 440, 1.0);
  Sound sound;
  Source source;
  bank_.loadSound(&sound, "tone.wav");
  sound.source = &source;
  // OpenAL ramps gain changes over the first few milliseconds of a mix.
  sound.play(1.0);
  loopback_->render(0.05);
  const double full = test::rootMeanSquare(loopback_->render(0.2));
  sound.play(0.25);
  loopback_->render(0.05);
  const double quarter = test::rootMeanSquare(loopback_->render(0.2));
  EXPECT_NEAR(quarter / full, 0.25, 0.01);
}

}  // namespace
}  // namespace qel
