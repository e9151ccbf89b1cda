// Music streamed by OpenALPlayer, rendered by an OpenAL Soft loopback device
// a frame at a time with update between frames, as a game's loop does: what
// is heard is compared sample for sample with the whole-decoded file.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "Loopback.h"
#include "Tone.h"
#include "qel/audio/Context.h"
#include "qel/audio/Music.h"
#include "qel/audio/OpenALPlayer.h"
#include "qel/audio/Source.h"
#include "qel/macbank/SoundFileDecoder.h"

namespace qel {
namespace {

constexpr int kRate = test::Loopback::kSampleRate;
constexpr double kFrame = 1.0 / 60;

class MusicTest : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(directory_);
    context_.makeCurrent();
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  // Three seconds of a mono tone that rises in pitch, so that any two
  // stretches of it differ, as lossless FLAC.
  std::string writeSweep(double seconds = 3) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
    double phase = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      phase += 2 * M_PI * (220 + 220 * static_cast<double>(i) / samples.size()) / kRate;
      samples[i] = static_cast<float>(0.5 * std::sin(phase));
    }
    const std::string path = directory_ + "sweep.flac";
    test::writeSamples(path, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, kRate, 1, samples);
    return path;
  }

  // What a whole decode of the file gives, as the loopback renders it.
  static std::vector<float> decoded(const std::string& path) {
    int channels = 0, rate = 0;
    const std::vector<std::int16_t> samples = decodeAudioFile(path.c_str(), &channels, &rate);
    std::vector<float> levels;
    for (const std::int16_t sample : samples) levels.push_back(sample / 32768.0f);
    return levels;
  }

  // Renders `seconds` in frames of frameSeconds, calling update before
  // each with the frame's time.
  std::vector<float> play(test::Loopback& loopback, Music& music, double seconds,
                          double frameSeconds = kFrame) {
    std::vector<float> heard;
    for (double t = 0; t < seconds - 1e-9; t += frameSeconds) {
      music.update(now_);
      now_ += frameSeconds;
      const std::vector<float> frame = loopback.render(frameSeconds);
      heard.insert(heard.end(), frame.begin(), frame.end());
    }
    return heard;
  }

  static void expectSame(const std::vector<float>& heard, const std::vector<float>& expected,
                         std::size_t count) {
    ASSERT_GE(heard.size(), count);
    ASSERT_GE(expected.size(), count);
    for (std::size_t i = 0; i < count; ++i)
      ASSERT_EQ(heard[i], expected[i]) << "sample " << i << " of " << count;
  }

  std::string directory_ =
      (std::filesystem::temp_directory_path() / ("qel-music-" + std::to_string(getpid()) + "/"))
          .string();
  OpenALPlayer player_;
  Context context_{&player_};
  double now_ = 100;
};

TEST_F(MusicTest, StreamedSamplesAreTheWholeDecodesAcrossALoopPoint) {
  const std::string path = writeSweep();
  const std::vector<float> whole = decoded(path);
  test::Loopback loopback;
  Music music(path);
  music.loopStart = 1;
  music.play();
  const std::vector<float> heard = play(loopback, music, 5);
  expectSame(heard, whole, whole.size());
  // Then from the loop point on, as often as it comes round.
  const std::vector<float> again(whole.begin() + kRate, whole.end());
  const std::vector<float> after(heard.begin() + static_cast<long>(whole.size()), heard.end());
  expectSame(after, again, after.size());
  EXPECT_TRUE(music.isPlaying());
  EXPECT_LE(music.framesHeld(), Music::kBlocks * Music::kBlockFrames);
}

TEST_F(MusicTest, ASeekPlaysOnFromThereAndPauseAndResumeLoseNothing) {
  const std::string path = writeSweep();
  const std::vector<float> whole = decoded(path);
  test::Loopback loopback;
  Music music(path);
  music.loop = false;
  music.play();
  play(loopback, music, 0.5);
  music.seek(1.25);
  EXPECT_NEAR(music.timePlayed(), 1.25, 1e-9);
  std::vector<float> heard = play(loopback, music, 0.5);
  music.pause();
  EXPECT_TRUE(music.isPaused());
  const std::vector<float> silence = play(loopback, music, 0.25);
  EXPECT_EQ(test::rootMeanSquare(silence), 0);
  music.resume();
  const std::vector<float> rest = play(loopback, music, 1.5);
  heard.insert(heard.end(), rest.begin(), rest.end());
  const std::vector<float> fromSeek(whole.begin() + kRate * 5 / 4, whole.end());
  expectSame(heard, fromSeek, fromSeek.size());
  // Without loop, the end is silence and the music stopped.
  EXPECT_EQ(test::rootMeanSquare(std::vector<float>(heard.begin() + fromSeek.size(), heard.end())),
            0);
  EXPECT_FALSE(music.isPlaying());
}

TEST_F(MusicTest, PitchTwoIsAnOctaveUpInHalfTheTime) {
  const std::string path = directory_ + "tone.flac";
  test::writeTone(path, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, kRate, 1, 440, 2);
  test::Loopback loopback;
  Music music(path);
  music.loop = false;
  music.setPitch(2);
  music.play();
  const std::vector<float> heard = play(loopback, music, 1.5);
  std::size_t end = heard.size();
  while (end > 0 && std::fabs(heard[end - 1]) < 0.02) --end;
  EXPECT_NEAR(static_cast<double>(end) / kRate, 1.0, 0.01) << "seconds of sound";
  const std::vector<float> steady(heard.begin() + kRate / 10, heard.begin() + kRate * 9 / 10);
  EXPECT_NEAR(test::toneFrequency(steady, kRate), 880, 1);
}

TEST_F(MusicTest, PanMinusOneIsTheLeftChannelOnly) {
  const std::string path = directory_ + "tone.flac";
  test::writeTone(path, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, kRate, 1, 440, 1);
  test::Loopback loopback(2);
  Music music(path);
  music.setPan(-1);
  music.play();
  const std::vector<float> heard = play(loopback, music, 0.5);
  EXPECT_GT(test::rootMeanSquare(loopback.channel(heard, 0)), 0.2);
  EXPECT_LT(test::rootMeanSquare(loopback.channel(heard, 1)), 0.001);
}

TEST_F(MusicTest, AFadeReachesItsGainOnTime) {
  const std::string path = directory_ + "tone.flac";
  test::writeTone(path, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, kRate, 1, 440, 3);
  test::Loopback loopback;
  Music music(path);
  music.play();
  const double full = test::rootMeanSquare(play(loopback, music, 0.25));
  music.fadeTo(0.25, 1);
  play(loopback, music, 1);
  music.update(now_);  // a second after the first update of the fade
  EXPECT_NEAR(music.gain(), 0.25, 1e-9);
  const double faded = test::rootMeanSquare(play(loopback, music, 0.25));
  EXPECT_NEAR(faded / full, 0.25, 0.01);
  // A fade out ends in silence, stopped.
  music.fadeTo(0, 0.5, true);
  play(loopback, music, 0.55);
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(test::rootMeanSquare(play(loopback, music, 0.25)), 0);
}

// The file is cut while it plays, as when it is overwritten.
TEST_F(MusicTest, AFileCutOffHalfWayEndsWithOneMessageNamingIt) {
  const std::string path = directory_ + "cut.wav";
  test::writeTone(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, kRate, 1, 440, 5);
  test::Loopback loopback;
  Music music(path);
  testing::internal::CaptureStdout();
  music.play();
  std::filesystem::resize_file(path, 44 + 2 * 2 * kRate);  // two of its five seconds
  play(loopback, music, 3);
  const std::string said = testing::internal::GetCapturedStdout();
  EXPECT_EQ(said, "WARNING: Music goes silent: the sound file " + path +
                      " breaks off after 88200 of its 220500 frames\n");
  EXPECT_TRUE(music.failed());
  EXPECT_FALSE(music.isPlaying());
}

TEST_F(MusicTest, AMissingFileIsNamedOnceAndTheMusicStaysSilent) {
  testing::internal::CaptureStdout();
  Music music(directory_ + "none.ogg");
  music.play();
  music.update(now_);
  const std::string said = testing::internal::GetCapturedStdout();
  EXPECT_NE(said.find("WARNING: Music goes silent: cannot read the sound file " + directory_ +
                      "none.ogg: "),
            std::string::npos)
      << said;
  EXPECT_EQ(said.find("WARNING", 1), std::string::npos) << said;
  EXPECT_TRUE(music.failed());
  EXPECT_EQ(music.timePlayed(), 0);
}

// A canonical 16-bit PCM WAV header claiming what it is told, followed by
// one second of silence whatever it claims.
std::string wavHeader(std::uint32_t channels, std::uint32_t rate, std::uint32_t dataBytes) {
  std::string bytes;
  const auto word = [&](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xFF);
  };
  bytes += "RIFF";
  word(36 + dataBytes, 4);
  bytes += "WAVEfmt ";
  word(16, 4), word(1, 2), word(channels, 2), word(rate, 4);
  word(rate * channels * 2, 4), word(channels * 2, 2), word(16, 2);
  bytes += "data";
  word(dataBytes, 4);
  return bytes + std::string(static_cast<std::size_t>(2 * kRate), '\0');
}

// Files a game may name by mistake, or that were damaged: each is refused
// or ends with one warning naming it, and nothing hangs or plays.
TEST_F(MusicTest, WhatIsNotARegularSoundFileIsRefusedWithOneWarningNamingIt) {
  const std::string fifo = directory_ + "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directories(directory_ + "folder");
  std::ofstream(directory_ + "text.ogg") << "not a sound at all\n";
  test::writeTone(directory_ + "whole.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, kRate, 1, 440, 1);
  std::filesystem::copy_file(directory_ + "whole.flac", directory_ + "cut.flac");
  std::filesystem::resize_file(directory_ + "cut.flac", 300);
  const auto header = [&](const std::string& name, std::uint32_t channels, std::uint32_t rate,
                          std::uint32_t dataBytes) {
    std::ofstream(directory_ + name, std::ios::binary) << wavHeader(channels, rate, dataBytes);
    return directory_ + name;
  };
  // clang-format off
  const std::vector<std::string> paths = {
    fifo, "/dev/zero", directory_ + "folder", directory_ + "text.ogg", directory_ + "cut.flac",
    header("six.wav", 6, kRate, 6 * kRate),
    header("rate0.wav", 1, 0, 2 * kRate),
    header("rate2g.wav", 1, 0x80000000u, 2 * kRate),
  };
  // clang-format on
  for (const std::string& path : paths) {
    testing::internal::CaptureStdout();
    {
      Music music(path);
      music.play();
      for (int i = 0; i < 90; ++i) music.update(now_ += kFrame);
      EXPECT_FALSE(music.isPlaying()) << path;
    }
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("WARNING: Music goes silent: "), std::string::npos) << path << ": " << said;
    EXPECT_NE(said.find(path), std::string::npos) << said;
    EXPECT_EQ(said.find("WARNING", 1), std::string::npos) << said;
  }
  // A header claiming four gigabytes of samples plays the second there is,
  // round and round.
  testing::internal::CaptureStdout();
  Music music(header("long.wav", 1, kRate, 0xFFFFFFF0u));
  music.play();
  for (int i = 0; i < 150; ++i) music.update(now_ += kFrame);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(music.isPlaying());
}

// Numbers a description or a game's code may give: each that is no level,
// time or pitch is named in a warning and leaves the music as it was.
TEST_F(MusicTest, NumbersThatAreNoLevelTimeOrPitchAreNamedAndLeaveTheMusicAsItWas) {
  const std::string path = writeSweep(1);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  test::Loopback loopback;
  Music music(path);
  music.play();
  testing::internal::CaptureStdout();
  // clang-format off
  for (const double gain : {nan, inf, -1.0, 1e300}) music.setGain(gain);
  for (const double gain : {nan, -inf}) music.fadeTo(gain, 1);
  for (const double pitch : {0.0, nan, -2.0, inf, 1e300}) music.setPitch(pitch);
  for (const double pan : {nan, inf}) music.setPan(pan);
  // clang-format on
  const std::string said = testing::internal::GetCapturedStdout();
  // clang-format off
  const std::vector<std::string> named = {
    "a gain of nan is not a level; it stays 1",
    "a gain of inf is not a level; it stays 1",
    "a gain of -1 is not a level; it stays 1",
    "a gain of 1e+300 is not a level; it stays 1",
    "a gain of nan is not a level; it stays 1",
    "a gain of -inf is not a level; it stays 1",
    "a pitch of 0 is not a speed; it stays as it was",
    "a pitch of nan is not a speed; it stays as it was",
    "a pitch of -2 is not a speed; it stays as it was",
    "a pitch of inf is not a speed; it stays as it was",
    "a pitch of 1e+300 is not a speed; it stays as it was",
    "a pan of nan is not a direction; it stays as it was",
    "a pan of inf is not a direction; it stays as it was",
  };
  // clang-format on
  std::string expected;
  for (const std::string& line : named) expected += "WARNING: Music " + path + ": " + line + "\n";
  EXPECT_EQ(said, expected);
  EXPECT_EQ(music.gain(), 1);
  const std::vector<float> whole = decoded(path);
  // A fade over no time, or over a time that is no number, is there at once.
  for (const double seconds : {-1.0, nan}) {
    music.fadeTo(0.5, seconds);
    music.update(now_ += kFrame);
    EXPECT_EQ(music.gain(), 0.5) << seconds;
    music.setGain(1);
  }
  // A seek to no number or before the start plays from the start; past the
  // end, from the end (and so round from the loop point).
  music.loopStart = 0.5;
  // clang-format off
  for (const auto& [seconds, expected] : std::vector<std::pair<double, double>>{
         {nan, 0}, {-1, 0}, {-inf, 0}, {1e300, 1}, {inf, 1}}) {
    music.seek(seconds);
    EXPECT_NEAR(music.timePlayed(), expected, 1e-9) << seconds;
    EXPECT_TRUE(music.isPlaying()) << seconds;
  }
  // clang-format on
  // A loop point that is no number or before the start loops from the
  // start; one past the end ends the music there.
  for (const double loopStart : {nan, -1.0, -inf, inf, 1e300}) {
    music.loopStart = loopStart;
    music.seek(0);
    music.play();
    const std::vector<float> heard = play(loopback, music, 1.5);
    expectSame(heard, whole, whole.size());
    const std::vector<float> after(heard.begin() + static_cast<long>(whole.size()), heard.end());
    if (!(loopStart >= 1e300))
      expectSame(after, whole, after.size());
    else
      EXPECT_EQ(test::rootMeanSquare(after), 0) << loopStart;
    EXPECT_FALSE(music.failed()) << loopStart;
  }
}
}  // namespace
}  // namespace qel
