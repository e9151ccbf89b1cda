// OpenALPlayer on a machine where no audio device can be opened. OpenAL Soft
// is configured, before its first use, with no driver at all; so this is a
// test program of its own.
#include <AL/alc.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Tone.h"
#include "qel/audio/Context.h"
#include "qel/audio/OpenALPlayer.h"
#include "qel/audio/Sound.h"
#include "qel/audio/Source.h"
#include "qel/macbank/MacFileSystemBank.h"

namespace qel {
namespace {

const std::filesystem::path directory =
    std::filesystem::temp_directory_path() / ("qel-no-device-" + std::to_string(getpid()));

// Empty when OpenAL is configured without a driver, else why not.
const std::string problem = []() -> std::string {
  std::filesystem::create_directories(directory);
  const std::filesystem::path path = directory / "alsoft.conf";
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) return "cannot write " + path.string();
  std::fputs("[general]\ndrivers = none\n", file);
  std::fclose(file);
  setenv("ALSOFT_CONF", path.c_str(), 1);
  ALCdevice* device = alcOpenDevice(nullptr);
  if (device != nullptr) {
    alcCloseDevice(device);
    return "OpenAL Soft opened a device with no driver configured";
  }
  return "";
}();

TEST(OpenALPlayerWithoutDevice, WarnsOnceAndRunsSilent) {
  ASSERT_EQ(problem, "");
  test::writeTone(directory / "tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 440, 0.1);
  testing::internal::CaptureStdout();
  {
    OpenALPlayer player;
    Context context(&player);
    Context other(&player);
    EXPECT_EQ(context.index, 1);
    EXPECT_EQ(other.index, 2);
    context.makeCurrent();
    MacFileSystemBank bank;
    bank.basePath = directory.string() + "/";
    Sound sound;
    Source source;
    EXPECT_GT(sound.handle, 0);
    EXPECT_GT(source.handle, 0);
    bank.loadSound(&sound, "tone.wav");
    sound.source = &source;
    sound.play(1.0);
    EXPECT_FALSE(source.isPlaying());
    sound.stop();
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "WARNING: No audio device can be opened; playing without sound.\n");
  EXPECT_EQ(OpenALPlayer::device, nullptr);
  EXPECT_EQ(OpenALPlayer::deviceUsers, 0);
  std::filesystem::remove_all(directory);
}

}  // namespace
}  // namespace qel
