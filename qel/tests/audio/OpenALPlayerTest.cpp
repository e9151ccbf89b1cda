/*
 * Checks how OpenALPlayer numbers its contexts, how its instances share one static device, and
 * which OpenAL format formatFor picks for a channel count and sample width. The device and its
 * count of users outlive a single player, so the first test needs no device open when it starts
 * and destroys each context it made. The death tests run the fatal calls in a child process, which
 * must exit with code 1 and print the expected message to stderr.
 */
#include <AL/al.h>
#include <AL/alext.h>
#include <gtest/gtest.h>

#include <string>

#include "Loopback.h"
#include "Tone.h"
#include "qel/audio/OpenALPlayer.h"

namespace qel {
namespace {

TEST(OpenALPlayer, ReusesContextIndicesAndSharesOneDevice) {
  ASSERT_EQ(OpenALPlayer::device, nullptr);
  OpenALPlayer player;
  EXPECT_EQ(player.createContext(), 1);
  ALCdevice* const device = OpenALPlayer::device;
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(player.createContext(), 2);
  EXPECT_EQ(player.createContext(), 3);
  // Contexts 1 and 3 stay, so the next index is the gap, 2, and not 4.
  player.destroyContext(2);
  EXPECT_EQ(player.createContext(), 2);

  OpenALPlayer other;
  EXPECT_EQ(other.createContext(), 1);
  EXPECT_EQ(OpenALPlayer::device, device);
  // Three contexts of the first player and one of the second: the count goes by contexts, not by
  // players.
  EXPECT_EQ(OpenALPlayer::deviceUsers, 4);
  EXPECT_EQ(other.contexts.at(1).device, device);
  other.destroyContext(1);

  // Destroying the current context must leave none current, and only the last of the three brings
  // the count to 0 and closes the device.
  for (int index : {1, 3, 2}) {
    player.makeContextCurrent(index);
    EXPECT_EQ(alcGetCurrentContext(), player.contexts.at(index).context);
    player.destroyContext(index);
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
  }
  EXPECT_EQ(OpenALPlayer::deviceUsers, 0);
  EXPECT_EQ(OpenALPlayer::device, nullptr);
  EXPECT_TRUE(player.contexts.empty());

  // The last context closed the device; the next one opens it again.
  EXPECT_EQ(player.createContext(), 1);
  EXPECT_NE(OpenALPlayer::device, nullptr);
  player.destroyContext(1);
  EXPECT_EQ(OpenALPlayer::device, nullptr);
}

TEST(OpenALPlayerDeathTest, StopsOnUnknownContextIndices) {
  OpenALPlayer player;
  EXPECT_EXIT(player.destroyContext(5), testing::ExitedWithCode(1),
              "^Attempt to destroy context that doesn't exist\\. index=5\n$");
  EXPECT_EXIT(player.makeContextCurrent(0), testing::ExitedWithCode(1),
              "^Attempt to make context current that doesn't exist\\. index=0\n$");
}

TEST(FormatFor, NamesChannelsAndWidth) {
  struct Case {
    int channels, bytesPerSample;
    const char* name;
  };
  const Case cases[] = {
      {1, 1, "AL_FORMAT_MONO8"},        {1, 2, "AL_FORMAT_MONO16"},
      {2, 1, "AL_FORMAT_STEREO8"},      {2, 2, "AL_FORMAT_STEREO16"},
      {4, 2, "AL_FORMAT_QUAD16"},       {6, 2, "AL_FORMAT_51CHN16"},
      {7, 1, "AL_FORMAT_61CHN8"},       {8, 2, "AL_FORMAT_71CHN16"},
      {1, 4, "AL_FORMAT_MONO_FLOAT32"}, {2, 4, "AL_FORMAT_STEREO_FLOAT32"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::internal::CaptureStdout();
    const int format = formatFor(c.channels, c.bytesPerSample);
    const std::string warning =
        c.bytesPerSample == 4
            ? "WARNING: Wave bytes per sample 32.  OpenAL supports 32-bit float only, attempting "
              "float.\n"
            : "";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), warning);
    // alGetEnumValue gives 0 for a name it does not know, so without this line two zeros would
    // pass as a match.
    EXPECT_NE(format, 0);
    EXPECT_EQ(format, alGetEnumValue(c.name));
  }
  EXPECT_EQ(formatFor(2, 2), AL_FORMAT_STEREO16);
  testing::internal::CaptureStdout();
  EXPECT_EQ(formatFor(1, 4), AL_FORMAT_MONO_FLOAT32);
  // The warning was compared above; this call only ends the capture and drops the text.
  testing::internal::GetCapturedStdout();
  // A width with no suffix names a format OpenAL does not know.
  EXPECT_EQ(formatFor(1, 3), alGetEnumValue("AL_FORMAT_MONO"));
  EXPECT_EQ(formatFor(2, 8), 0);
}

TEST(FormatForDeathTest, StopsOnChannelCountsOpenALCannotPlayBeforeLookingAtWidth) {
  // Zero, a negative count, two gaps in the accepted counts and one past the largest.
  for (int channels : {0, 3, 5, 9, -1}) {
    EXPECT_EXIT(formatFor(channels, 4), testing::ExitedWithCode(1),
                "^Error, wave number of channels " + std::to_string(channels) +
                    " not 1,2,4,6,7 or 8\\.\n$");
  }
}

}  // namespace
}  // namespace qel
