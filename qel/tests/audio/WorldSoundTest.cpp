// A world's sounds and music as a game drives them: described music that
// streams through the world's frame step, sounds stopped, paused and resumed
// by name, and volume groups that change what already plays, heard on an
// OpenAL Soft loopback device.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "Loopback.h"
#include "Tone.h"
#include "qel/audio/OpenALPlayer.h"
#include "qel/macbank/MacFileSystemBank.h"
#include "qel/sprites/World.h"

namespace qel {
namespace {

constexpr int kRate = test::Loopback::kSampleRate;

// An OpenALPlayer whose contexts are the loopback's, so that a world made
// on it, which makes its own context current as it reads, plays there.
class LoopbackPlayer : public OpenALPlayer {
 public:
  explicit LoopbackPlayer(test::Loopback& loopback) : loopback_(loopback) {}
  int createContext() override {
    int index = 1;
    while (contexts.contains(index)) ++index;
    contexts[index] = {loopback_.device(), loopback_.context()};
    return index;
  }
  // The loopback is the test's to close.
  void destroyContext(int index) override { contexts.erase(index); }

 private:
  test::Loopback& loopback_;
};

class WorldSoundTest : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(directory_ + "sounds");
    test::writeTone(directory_ + "sounds/theme.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, kRate, 1,
                    220, 3);
    test::writeTone(directory_ + "sounds/bell.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, kRate, 1,
                    880, 2);
    std::ofstream(directory_ + "world.txt") << R"({ "type" : "World",
      "sounds" : [ { "type" : "Sound", "name" : "bell", "file" : "sounds/bell.wav" } ],
      "music" : { "type" : "Music", "file" : "sounds/theme.flac", "gain" : 0.5, "loopStart" : 1 } })";
    bank_.basePath = directory_;
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  // Frames of a sixtieth of a second, the world stepped before each.
  std::vector<float> play(World& world, double seconds) {
    std::vector<float> heard;
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      world.step(now_ += 1.0 / 60);
      const std::vector<float> frame = loopback_.render(1.0 / 60);
      heard.insert(heard.end(), frame.begin(), frame.end());
    }
    return heard;
  }
  // The level a quarter of a second long, a frame after a change: OpenAL
  // Soft moves a source's gain to a new value over a few milliseconds.
  double levelAfterAFrame(World& world) {
    play(world, 1.0 / 60);
    return test::rootMeanSquare(play(world, 0.25));
  }

  std::string directory_ = (std::filesystem::temp_directory_path() /
                            ("qel-world-sound-" + std::to_string(getpid()) + "/"))
                               .string();
  MacFileSystemBank bank_;
  test::Loopback loopback_;
  LoopbackPlayer player_{loopback_};
  double now_ = 0;
};

TEST_F(WorldSoundTest, DescribedMusicStreamsFromTheWorldsFolderAndWritesBack) {
  World world(&player_);
  world.bank = &bank_;
  world.initialize("world.txt");
  ASSERT_NE(world.music, nullptr);
  EXPECT_EQ(world.music->path(), directory_ + "sounds/theme.flac");
  EXPECT_TRUE(world.music->isPlaying());
  // Past the end of the file: the music went round from its loop point.
  const std::vector<float> heard = play(world, 4);
  EXPECT_NEAR(test::rootMeanSquare(heard), 0.5 * 0.5 / std::sqrt(2.0), 0.01);
  EXPECT_NEAR(test::toneFrequency(heard, kRate), 220, 1);
  EXPECT_NEAR(world.music->timePlayed(), 2, 0.05);
  EXPECT_NE(world.serialize("").find(
                "'music' : {\n    \"type\" : \"Music\",\n    'file' : 'sounds/theme.flac',\n"
                "    'loopStart' : 1,\n    'gain' : 0.5,\n  }"),
            std::string::npos)
      << world.serialize("");
  world.clear();
  EXPECT_EQ(world.music, nullptr);
  EXPECT_EQ(test::rootMeanSquare(play(world, 0.25)), 0);
}

TEST_F(WorldSoundTest, SoundsAreStoppedPausedAndResumedByNameAndGroupsApplyAtOnce) {
  World world(&player_);
  world.bank = &bank_;
  world.initialize("world.txt");
  world.music->stop();
  world.playSound("bell", 0.5);
  const double level = test::rootMeanSquare(play(world, 0.25));
  EXPECT_NEAR(level, 0.5 * 0.5 / std::sqrt(2.0), 0.01);
  world.setEffectsVolume(0.5);  // already playing: at once
  EXPECT_NEAR(levelAfterAFrame(world) / level, 0.5, 0.01);
  world.pauseSound("bell");
  EXPECT_EQ(levelAfterAFrame(world), 0);
  world.resumeSound("bell");
  EXPECT_NEAR(levelAfterAFrame(world) / level, 0.5, 0.01);
  world.setMasterVolume(0.5);
  EXPECT_NEAR(levelAfterAFrame(world) / level, 0.25, 0.01);
  world.stopSound("bell");
  EXPECT_EQ(levelAfterAFrame(world), 0);
  world.setMasterVolume(1);

  // The music's group scales its own gain, and a fade runs on the step's clock.
  world.setMusicVolume(0.5);
  world.music->play();
  EXPECT_NEAR(levelAfterAFrame(world), 0.25 * 0.5 / std::sqrt(2.0), 0.01);
  world.music->fadeTo(0, 0.5, true);
  play(world, 0.6);
  EXPECT_FALSE(world.music->isPlaying());
}

// A world's "music" that is no description of a playable file is named in
// a warning, stays silent and is let go of with the world; the world runs.
TEST_F(WorldSoundTest, MusicDescribedWronglyIsNamedAndTheWorldRunsOnInSilence) {
  // clang-format off
  const std::vector<std::pair<std::string, std::string>> cases = {
    {R"(5)",                                          "its music is not a description in braces"},
    {R"('theme')",                                    "its music is not a description in braces"},
    {R"([ 'sounds/theme.flac' ])",                    "its music is not a description in braces"},
    {R"({ })",                                        "is not a regular file"},
    {R"({ "file" : 7 })",                             "Music: its \"file\" is not a file's name"},
    {R"({ "file" : "" })",                            "Music: its \"file\" is not a file's name"},
    {R"({ "file" : "sounds" })",                      "sounds is not a regular file"},
    {R"({ "file" : "world.txt" })",                   "world.txt"},
    {R"({ "file" : "sounds/theme.flac", "loopStart" : -1, "gain" : -2 })", "a loopStart of -1"},
  };
  // clang-format on
  for (const auto& [music, named] : cases) {
    std::ofstream(directory_ + "bad.txt") << R"({ "type" : "World", "music" : )" << music << " }";
    testing::internal::CaptureStdout();
    {
      World world(&player_);
      world.bank = &bank_;
      world.initialize("bad.txt");
      play(world, 0.25);
    }
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("WARNING"), std::string::npos) << music << ": " << said;
    EXPECT_NE(said.find(named), std::string::npos) << music << ": " << said;
  }
}

// Music replaced by a second description, cleared and destroyed with the
// world while it plays leaves nothing playing.
TEST_F(WorldSoundTest, MusicReplacedClearedOrDestroyedWhilePlayingLeavesSilence) {
  std::ofstream(directory_ + "twice.txt")
      << R"({ "type" : "World", "music" : { "file" : "sounds/bell.wav" },
               "music" : { "file" : "sounds/theme.flac" } })";
  {
    World world(&player_);
    world.bank = &bank_;
    world.initialize("twice.txt");
    ASSERT_NE(world.music, nullptr);
    EXPECT_EQ(world.music->path(), directory_ + "sounds/theme.flac");
    EXPECT_NEAR(test::toneFrequency(play(world, 0.5), kRate), 220, 1);
    world.clear();
    EXPECT_EQ(test::rootMeanSquare(play(world, 0.25)), 0);
    world.initialize("twice.txt");
    play(world, 0.25);
  }
  EXPECT_EQ(test::rootMeanSquare(loopback_.render(0.25)), 0);
}
}  // namespace
}  // namespace qel
