// The demo world as qelview wires it, made the GLUT binding's current
// listener and driven through the binding's callbacks, on the headless
// context.
#include <gtest/gtest.h>
#include <GL/freeglut_std.h>

#include <vector>

#include "RendererChoice.h"
#include "HopAnimation.h"
#include "Viewer.h"
#include "qel/math/Clock.h"
#include "qel/sprites/Actor.h"
#include "qel/sprites/Glut.h"
#include "qel/sprites/GlutInput.h"
#include "qel/sprites/Text.h"
#include "support/GLContext.h"
#include "support/SilentPlayer.h"

namespace {

constexpr int kWidth = 640, kHeight = 400;

// Every source is free, and each sound played is recorded.
class RecordingPlayer : public qel::SilentPlayer {
 public:
  bool isSourcePlaying(unsigned int) override { return false; }
  void playSound(unsigned int sound, unsigned int, bool, double) override {
    played.push_back(sound);
  }
  std::vector<unsigned int> played;
};

// A window of the view's size, without GLUT.
class Window : public qel::Glut {
 public:
  Window() { install(this); }
  ~Window() override { install(nullptr); }
  void postRedisplay() override {}
  int windowWidth() override { return kWidth; }
  int windowHeight() override { return kHeight; }
};

class ViewerTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.ok()) << gl.error();
    viewer.resize(kWidth, kHeight);
    pieces = 1;
    while (!viewer.loadStep()) ++pieces;
    qel::setCurrentListener(&viewer.world());
  }
  void TearDown() override { qel::setCurrentListener(nullptr); }

  // A press and release at a window pixel (y down from the top).
  void click(int x, int y) {
    qel::mouseCallback(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
    qel::mouseCallback(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
  }
  qel::Actor& critter() { return *dynamic_cast<qel::Actor*>(viewer.world().findNode("critter1")); }

  qel::GLContext gl{kWidth, kHeight};
  RendererChoice renderer{false};
  RecordingPlayer player;
  Viewer viewer{QELVIEW_DEMO_WORLD, &player, ""};
  Window window;
  int pieces = 0;
};

TEST_F(ViewerTest, LoadsTheFileThenEachImageAndSoundOnePieceAtATime) {
  // The file, three sheets (critter, button, font) and the chime.
  EXPECT_EQ(pieces, 5);
  EXPECT_TRUE(viewer.loaded());
  EXPECT_FALSE(viewer.busy());
  EXPECT_EQ(viewer.clicks(), 1234);
}

TEST_F(ViewerTest, AClickOnTheButtonCountsChimesAndSetsTheCrittersHopping) {
  const double restY = critter().y;
  const int restFrame = critter().frame;
  // The button covers x 40 to 200 and world y 240 to 296, window rows 104 to 160;
  // its mirror image about the middle row is empty sky and does nothing.
  click(120, 400 - 132);
  EXPECT_EQ(viewer.clicks(), 1234);
  EXPECT_TRUE(player.played.empty());

  click(120, 132);
  EXPECT_EQ(viewer.clicks(), 1235);
  EXPECT_EQ(player.played.size(), 1u);
  ASSERT_TRUE(viewer.busy());

  const double now = qel::currentTime();
  viewer.drawFrame(now + 0.5);
  EXPECT_NEAR(critter().y, restY + HopAnimation::kHeight, 0.5);
  viewer.drawFrame(now + 2);
  EXPECT_EQ(critter().y, restY);
  EXPECT_EQ(critter().frame, restFrame);
  EXPECT_FALSE(viewer.busy());
}

// The demo's TextInput takes typed text in any of its font's scripts, as a
// window binding hands it to the world.
TEST_F(ViewerTest, TheInputTextFollowsWhatIsTypedWithACursor) {
  auto& text = *dynamic_cast<qel::Text*>(viewer.world().findNode("input"));
  EXPECT_TRUE(text.showCursor);
  qel::World& world = viewer.world();
  for (const char* typed : {"!", " ", "ж", "é"}) world.text(typed);
  EXPECT_EQ(text.s, "hello! жé");
  world.keyboard('\b');
  world.keyboard(127);
  EXPECT_EQ(text.s, "hello! ");
  world.keyboard('\r');
  EXPECT_EQ(text.s, "");
  // Other texts keep theirs.
  EXPECT_EQ(dynamic_cast<qel::Text*>(world.findNode("title"))->s, "qelview demo");
}

}  // namespace
