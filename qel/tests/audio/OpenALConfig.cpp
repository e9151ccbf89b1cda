// OpenAL Soft reads its configuration once, at the first call into it, so the
// file is written and read before any test runs: the null back end stands in
// for a sound card, and nothing alters the mix, so rendered samples are exact.
#include <AL/alc.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Empty when OpenAL is ready, else why not.
const std::string problem = []() -> std::string {
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("qel-audio-tests-" + std::to_string(getpid()) + ".conf");
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) return "cannot write " + path.string();
  std::fputs("[general]\ndrivers = null\noutput-limiter = false\ndither = false\n", file);
  std::fclose(file);
  setenv("ALSOFT_CONF", path.c_str(), 1);
  // Opening a device is what makes OpenAL Soft read its configuration.
  ALCdevice* device = alcOpenDevice(nullptr);
  std::filesystem::remove(path);
  if (device == nullptr) return "OpenAL Soft cannot open its null device";
  alcCloseDevice(device);
  return "";
}();

TEST(OpenALConfig, IsReadBeforeAnyTest) {
  EXPECT_EQ(problem, "");
}

}  // namespace
