/*
 * Exercises the base Player, whose calls print one line and return fixed values, then the Context
 * and Source objects that work through it. The text captured from standard output is the record of
 * which calls arrived and in what order. Context and Source meet in the global currentContext: a
 * Source takes its player from there, so a context must be made current before a Source is built.
 * Misuse ends the process with code 1, so those cases run as death tests in a child process.
 */
#include <gtest/gtest.h>

#include <string>

#include "qel/audio/Context.h"
#include "qel/audio/Player.h"
#include "qel/audio/Source.h"

namespace qel {
namespace {

TEST(StubPlayer, PrintsOneLinePerCallAndAnswersFixedResults) {
  Player player;
  testing::internal::CaptureStdout();
  EXPECT_EQ(player.createContext(), 1);
  player.destroyContext(1);
  EXPECT_EQ(player.createSource(), 1u);
  player.destroySource(1);
  EXPECT_EQ(player.createSound(), 1u);
  player.destroySound(1);
  player.makeContextCurrent(1);
  // True although source 1 was destroyed above and nothing was played: the answer does not depend
  // on earlier calls.
  EXPECT_TRUE(player.isSourcePlaying(1));
  player.stopSource(1);
  const short samples[2] = {};
  player.loadSoundData(1, 44100, 2, 1, 2, samples);
  player.playSound(1, 1, true, 0.5);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Stub Player context created\n"
            "Stub Player context destroyed\n"
            "Stub Player source created\n"
            "Stub Player source destroyed\n"
            "Stub Player sound created\n"
            "Stub Player sound destroyed\n"
            "Stub Player context made current\n"
            "Stub Player asked if source is playing\n"
            "Stub Player source stopped\n"
            "Stub Player sound data loaded\n"
            "Stub Player sound played\n");
}

TEST(StubPlayer, PrintsTheOperationsOfVoicesAndStreams) {
  Player player;
  testing::internal::CaptureStdout();
  player.setSourceGain(1, 0.5);
  player.setSourcePitch(1, 2);
  player.setSourcePan(1, -1);
  player.pauseSource(1);
  player.resumeSource(1);
  EXPECT_FALSE(player.isSourcePaused(1));
  player.queueSound(1, 1);
  EXPECT_EQ(player.unqueueSound(1), 0u);
  EXPECT_EQ(player.sourceFramesPlayed(1), 0);
  player.setMasterGain(0.5);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Stub Player source gain set\n"
            "Stub Player source pitch set\n"
            "Stub Player source pan set\n"
            "Stub Player source paused\n"
            "Stub Player source resumed\n"
            "Stub Player asked if source is paused\n"
            "Stub Player sound queued\n"
            "Stub Player asked for a finished sound\n"
            "Stub Player asked for frames played\n"
            "Stub Player master gain set\n");
}

TEST(Context, TracksTheCurrentContextUntilItIsDestroyed) {
  Player player;
  testing::internal::CaptureStdout();
  {
    Context first(&player);
    Context second(&player);
    EXPECT_EQ(first.index, 1);
    first.makeCurrent();
    // The stub gives both contexts index 1, so the checks compare addresses to tell them apart.
    EXPECT_EQ(currentContext, &first);
    second.makeCurrent();
    EXPECT_EQ(currentContext, &second);
    {
      Source source;
      EXPECT_EQ(source.player, &player);
      EXPECT_EQ(source.handle, 1);
      EXPECT_TRUE(source.isPlaying());
    }
    // Locals are destroyed in reverse order, so second goes first, while it is not current; first
    // then goes while it is current, and that must reset currentContext to null.
    first.makeCurrent();
  }
  EXPECT_EQ(currentContext, nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Stub Player context created\n"
            "Stub Player context created\n"
            "Stub Player context made current\n"
            "Stub Player context made current\n"
            "Stub Player source created\n"
            "Stub Player asked if source is playing\n"
            "Stub Player source destroyed\n"
            "Stub Player context made current\n"
            "Stub Player context destroyed\n"
            "Stub Player context destroyed\n");
}

// A back end that hands out no valid indices or handles.
class RefusingPlayer : public Player {
 public:
  int createContext() override { return 0; }
  unsigned int createSource() override { return 0; }
};

TEST(ContextDeathTest, StopsOnMisuse) {
  RefusingPlayer refusing;
  // Index 0 does not stop the constructor; makeCurrent is where it is rejected.
  Context invalid(&refusing);
  EXPECT_EXIT(invalid.makeCurrent(), testing::ExitedWithCode(1),
              "^Attempt to make context current which was not initialized properly\\.\n$");
}

TEST(SourceDeathTest, StopsWithoutAUsableContextOrHandle) {
  ASSERT_EQ(currentContext, nullptr);
  EXPECT_EXIT(Source(), testing::ExitedWithCode(1),
              "^Attempt to create Source with no current context\\.\n$");

  Player player;
  Context context(&player);
  context.makeCurrent();
  context.player = nullptr;
  EXPECT_EXIT(Source(), testing::ExitedWithCode(1), "^Attempt to make Source with no player\\.\n$");

  RefusingPlayer refusing;
  context.player = &refusing;
  // The temporary is built and destroyed within this one statement. Handle 0 gets through
  // construction, and the expected message comes from the destruction.
  EXPECT_EXIT(Source(), testing::ExitedWithCode(1),
              "^Attempt to destroy Source which was not initialized properly\\.\n$");
  // The context's destructor calls its player, and refusing, declared later, is destroyed before
  // it. Without this line the context would use a dead object.
  context.player = &player;
}

}  // namespace
}  // namespace qel
