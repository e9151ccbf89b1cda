/*
 * Tests Sound against the stub Player: the calls it passes on, its text form, and its stops on
 * missing parts. A Sound takes its player from the current context when it is built, while its
 * source has to be assigned before play or stop. The fixture supplies the context and captures the
 * stub's output; the death test at the end sets up its own, because it needs to start with no
 * current context.
 */
#include <gtest/gtest.h>

#include <string>

#include "qel/audio/Context.h"
#include "qel/audio/Player.h"
#include "qel/audio/Sound.h"
#include "qel/audio/Source.h"

namespace qel {
namespace {

// A stub context, made current for the test and destroyed after it.
class SoundTest : public testing::Test {
 protected:
  void SetUp() override {
    // Capturing starts before makeCurrent, so that line is part of the captured text. The line for
    // the context's creation came earlier, when the members were built, and is not.
    testing::internal::CaptureStdout();
    context_.makeCurrent();
  }
  void TearDown() override {
    // GoogleTest allows one capture of standard output at a time, so one left open would break the
    // next test's CaptureStdout.
    if (!stdoutTaken_) testing::internal::GetCapturedStdout();
  }
  std::string takeStdout() {
    stdoutTaken_ = true;
    return testing::internal::GetCapturedStdout();
  }

  Player player_;
  // Declared after player_ because it is built with its address; it is also destroyed first, while
  // the player still exists.
  Context context_{&player_};
  bool stdoutTaken_ = false;
};

TEST_F(SoundTest, MakesAndPlaysThroughThePlayerOfTheCurrentContext) {
  {
    // The inner block ends before the output is taken, so the destruction lines are included:
    // source first, then sound, the reverse of their declaration.
    Sound sound;
    Source source;
    EXPECT_EQ(sound.type, "Sound");
    EXPECT_EQ(sound.player, &player_);
    EXPECT_EQ(sound.handle, 1);
    const short samples[4] = {};
    sound.loadAudioData(AudioData{44100, 2, 4, 2, samples});
    sound.source = &source;
    sound.play(0.5);
    sound.stop();
  }
  EXPECT_EQ(takeStdout(),
            "Stub Player context made current\n"
            "Stub Player sound created\n"
            "Stub Player source created\n"
            "Stub Player sound data loaded\n"
            "Stub Player sound played\n"
            "Stub Player source stopped\n"
            "Stub Player source destroyed\n"
            "Stub Player sound destroyed\n");
}

TEST_F(SoundTest, ReadsOnlyFileNameAndLoop) {
  struct Case {
    const char* text;
    const char* written;
  };
  // A nonzero number turns loop on and is written back as 1, so 2 and 1.5 both become 1. Zero and
  // the string 'yes' leave it off, and then it is not written. The type read is replaced by Sound,
  // and gain is dropped.
  const Case cases[] = {
      {"{ 'file' : 'boom.wav', 'loop' : 0 }",
       "{\n  \"type\" : \"Sound\",\n  'file' : 'boom.wav',\n}"},
      {"{ \"type\" : \"Actor\", \"name\" : \"boom\", 'file' : 'a.ogg', 'loop' : 2 }",
       "{\n  \"type\" : \"Sound\",\n  \"name\" : \"boom\",\n  'file' : 'a.ogg',\n  'loop' : 1,\n}"},
      {"{ 'loop' : 1.5, 'gain' : 3 }",
       "{\n  \"type\" : \"Sound\",\n  'file' : '',\n  'loop' : 1,\n}"},
      {"{ 'loop' : 'yes' }", "{\n  \"type\" : \"Sound\",\n  'file' : '',\n}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Sound sound;
    sound.deserialize(c.text);
    EXPECT_EQ(sound.serialize(""), c.written);
  }
}

TEST_F(SoundTest, WritesAnyFileNameSoThatItReadsBack) {
  Sound sound;
  sound.file = "it's \"a\\b\"\nc.wav";
  sound.loop = true;
  // The value stands in single quotes, so the apostrophe, backslash and newline are escaped but
  // the double quotes are not. The indent goes before the closing brace, and members get two more
  // spaces.
  EXPECT_EQ(sound.serialize("  "),
            "{\n    \"type\" : \"Sound\",\n    'file' : 'it\\'s \"a\\\\b\"\\nc.wav',\n"
            "    'loop' : 1,\n  }");
  Sound copy;
  copy.deserialize(sound.serialize(""));
  EXPECT_EQ(copy.file, sound.file);
  EXPECT_TRUE(copy.loop);
}

TEST_F(SoundTest, NeedsASourceToPlayOrStop) {
  Sound sound;
  EXPECT_EXIT(sound.play(1), testing::ExitedWithCode(1),
              "^Attempt to play Sound with no source\\.\n$");
  EXPECT_EXIT(sound.stop(), testing::ExitedWithCode(1),
              "^Attempt to stop Sound with no source\\.\n$");
  sound.player = nullptr;
  EXPECT_EXIT(sound.loadSamples(1, 0, 1, 2, nullptr), testing::ExitedWithCode(1),
              "^Attempt to load sound with no player\\.$");
  // The Sound's destructor calls its player to destroy the handle, so the pointer is put back
  // before the test ends.
  sound.player = &player_;
}

// A back end that hands out no valid sound handles.
class NoSoundPlayer : public Player {
 public:
  unsigned int createSound() override { return 0; }
};

TEST(SoundDeathTest, StopsWithoutAContextPlayerOrHandle) {
  ASSERT_EQ(currentContext, nullptr);
  EXPECT_EXIT(Sound(), testing::ExitedWithCode(1),
              "^Attempt to create Sound with no current context\\.\n$");

  NoSoundPlayer player;
  testing::internal::CaptureStdout();
  Context context(&player);
  context.makeCurrent();
  EXPECT_EXIT(Sound(), testing::ExitedWithCode(1), "^Player failed to create sound\\.\n$");
  context.player = nullptr;
  EXPECT_EXIT(Sound(), testing::ExitedWithCode(1),
              "^Attempt to create Sound with no player set\\.\n$");
  // Restored because the context's destructor needs its player.
  context.player = &player;
  {
    // Destroying the current context leaves none.
    Context other(&player);
    // This takes the place of context as the current one. The end of the block does not hand it
    // back, although context still exists.
    other.makeCurrent();
  }
  EXPECT_EXIT(Sound(), testing::ExitedWithCode(1),
              "^Attempt to create Sound with no current context\\.\n$");
  testing::internal::GetCapturedStdout();
}

}  // namespace
}  // namespace qel
