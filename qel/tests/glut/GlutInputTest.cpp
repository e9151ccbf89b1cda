#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <GL/freeglut_std.h>

#include "FakeGlut.h"
#include "helpers/RecordingRenderer.h"
#include "qel/sprites/GlutInput.h"
#include "qel/sprites/Node.h"
#include "qel/sprites/World.h"

namespace qel {
namespace {

// Notes every raw event, prefixed with its tag, in one shared log.
class Recorder : public Node {
 public:
  Recorder(std::vector<std::string>* log, std::string tag) : log(log), tag(std::move(tag)) {}

  void mouse(int button, int state, int x, int y) override {
    note("mouse " + std::to_string(button) + " " + std::to_string(state) + " " +
         std::to_string(x) + " " + std::to_string(y));
  }
  void motion(int x, int y) override {
    note("motion " + std::to_string(x) + " " + std::to_string(y));
  }
  void keyboard(unsigned char key) override { note("keyboard " + std::string(1, key)); }
  void keyDown(unsigned char key) override {
    note("keyDown " + std::string(1, key));
    if (onKeyDown) onKeyDown();
  }
  void keyUp(unsigned char key) override { note("keyUp " + std::string(1, key)); }
  void special(int key) override { note("special " + std::to_string(key)); }
  // Points as "x,y"; every press is accepted, so drags and releases follow.
  bool mouseDown(const Vec2& p) override {
    note("down " + point(p));
    return true;
  }
  void mouseDrag(const Vec2& p) override { note("drag " + point(p)); }
  void mouseUp(const Vec2& p) override { note("up " + point(p)); }

  static std::string point(const Vec2& p) {
    char text[64];
    std::snprintf(text, sizeof text, "%g,%g", p.x, p.y);
    return text;
  }

  void note(const std::string& event) { log->push_back(tag + " " + event); }

  std::vector<std::string>* log;
  std::string tag;
  std::function<void()> onKeyDown;
};

class GlutInputTest : public testing::Test {
 protected:
  GlutInputTest() { setCurrentListener(&listener); }
  ~GlutInputTest() override { setCurrentListener(nullptr); }

  std::vector<std::string> takeLog() { return std::exchange(log, {}); }

  test::FakeGlut glut;
  std::vector<std::string> log;
  Recorder listener{&log, "L"};
};

TEST_F(GlutInputTest, RegistersTheFiveCallbacksInOrder) {
  registerCallbacks();
  EXPECT_EQ(glut.registered,
            (std::vector<std::string>{"motion", "mouse", "keyboard", "keyboardUp", "special"}));
  EXPECT_EQ(glut.redisplays, 0);

  // What GLUT will call reaches the current listener, arguments as given.
  glut.mouse(0, 1, 30, 40);
  glut.motion(31, 41);
  glut.keyboard('q', 5, 6);
  glut.keyboardUp('q', 5, 6);
  glut.special(101, 5, 6);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"L mouse 0 1 30 40", "L motion 31 41",
                                                 "L keyDown q", "L keyboard q", "L keyUp q",
                                                 "L special 101"}));
}

TEST_F(GlutInputTest, AHeldKeyGoesDownOnceAndTypesAtEveryRepeat) {
  for (int repeat = 0; repeat < 3; ++repeat) keyboardCallback('a', 0, 0);
  EXPECT_EQ(listener.keysDown, std::set<unsigned char>{'a'});
  keyboardUpCallback('a', 0, 0);
  EXPECT_TRUE(listener.keysDown.empty());
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"L keyDown a", "L keyboard a", "L keyboard a",
                                                 "L keyboard a", "L keyUp a"}));
  keyboardCallback('a', 0, 0);  // pressed again
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"L keyDown a", "L keyboard a"}));
}

TEST_F(GlutInputTest, AKeyPressedBeforeTheListenerCameStillComesUp) {
  Recorder before{&log, "B"};
  setCurrentListener(&before);
  keyboardCallback('x', 0, 0);
  setCurrentListener(&listener);
  keyboardUpCallback('x', 0, 0);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"B keyDown x", "B keyboard x", "L keyUp x"}));
  EXPECT_EQ(before.keysDown, std::set<unsigned char>{'x'});  // stays recorded there
  EXPECT_TRUE(listener.keysDown.empty());
}

TEST_F(GlutInputTest, AKeyDownThatSwitchesListenersHandsTheKeyOn) {
  Recorder next{&log, "N"};
  listener.onKeyDown = [&] { setCurrentListener(&next); };
  keyboardCallback('k', 0, 0);
  keyboardCallback('k', 0, 0);  // a repeat: next holds the key already
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"L keyDown k", "N keyboard k", "N keyboard k"}));
  EXPECT_TRUE(listener.keysDown.empty());
  EXPECT_EQ(next.keysDown, std::set<unsigned char>{'k'});
}

// A listener destroyed while current, also by its own keyDown, leaves none
// current: the events after it are dropped.
TEST_F(GlutInputTest, ADestroyedListenerIsNoLongerCurrent) {
  auto* doomed = new Recorder(&log, "D");
  setCurrentListener(doomed);
  doomed->onKeyDown = [&] { delete doomed; };
  keyboardCallback('a', 0, 0);
  EXPECT_EQ(currentListener, nullptr);
  mouseCallback(0, 0, 1, 1);
  keyboardUpCallback('a', 0, 0);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"D keyDown a"}));

  setCurrentListener(&listener);
  { Recorder other{&log, "O"}; }  // another listener going changes nothing
  EXPECT_EQ(currentListener, &listener);
}

// Each callback, with and without a current listener (then its event is
// dropped), asks for exactly one redisplay.
TEST_F(GlutInputTest, EveryEventAsksForOneRedisplay) {
  const std::vector<std::function<void()>> events{
      [] { mouseCallback(0, 0, 1, 1); },   [] { motionCallback(1, 1); },
      [] { keyboardCallback('a', 1, 1); }, [] { keyboardUpCallback('a', 1, 1); },
      [] { specialCallback(100, 1, 1); },
  };
  for (Listener* current : {static_cast<Listener*>(&listener), static_cast<Listener*>(nullptr)}) {
    setCurrentListener(current);
    for (const auto& event : events) {
      const int before = glut.redisplays;
      event();
      EXPECT_EQ(glut.redisplays, before + 1);
    }
  }
  EXPECT_EQ(takeLog().size(), 6u);  // all with the listener (keyDown too), none without
}

// A plain node made current passes typed keys to its listening children; the
// other raw events stop at it, as it keeps the listener defaults.
TEST_F(GlutInputTest, ANodeMadeCurrentPassesOnlyTypedKeys) {
  Node root;
  auto* child = new Recorder(&log, "C");
  auto* deaf = new Recorder(&log, "D");
  deaf->listening = false;
  root.addChild(child);
  root.addChild(deaf);
  setCurrentListener(&root);

  mouseCallback(GLUT_LEFT_BUTTON, GLUT_DOWN, 10, 10);
  mouseCallback(GLUT_LEFT_BUTTON, GLUT_UP, 10, 10);
  motionCallback(10, 10);
  specialCallback(100, 0, 0);
  keyboardCallback('z', 0, 0);
  keyboardUpCallback('z', 0, 0);
  EXPECT_EQ(takeLog(), std::vector<std::string>{"C keyboard z"});
  EXPECT_EQ(glut.redisplays, 6);
}

// A world made current takes the window's mouse as points of its own view:
// y up from the bottom, the window spanning what its last resize set.
class WorldAsListenerTest : public GlutInputTest {
 protected:
  WorldAsListenerTest() {
    currentRenderer = &renderer;
    world.addChild(new Recorder(&log, "C"));
    setCurrentListener(&world);
  }
  ~WorldAsListenerTest() override { currentRenderer = nullptr; }

  // A press at (x0, y0), a drag to (x1, y1) and the release there.
  void stroke(int x0, int y0, int x1, int y1) {
    mouseCallback(GLUT_LEFT_BUTTON, GLUT_DOWN, x0, y0);
    motionCallback(x1, y1);
    mouseCallback(GLUT_LEFT_BUTTON, GLUT_UP, x1, y1);
  }

  test::RecordingRenderer renderer;
  World world;
};

TEST_F(WorldAsListenerTest, MousePointsAreTheWorldsWhateverItsViewSize) {
  struct Case {
    int viewWidth, viewHeight;  // 0: never resized
    std::vector<std::string> log;
  };
  // The window is 640 x 400; pixel (0, 0) is its top-left one.
  const Case cases[] = {
      {0, 0, {"C down 0.5,399.5", "C drag 639.5,0.5", "C up 639.5,0.5"}},
      {640, 400, {"C down 0.5,399.5", "C drag 639.5,0.5", "C up 639.5,0.5"}},
      {320, 800, {"C down 0.25,799", "C drag 319.75,1", "C up 319.75,1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.viewWidth);
    if (c.viewWidth) world.resize(c.viewWidth, c.viewHeight);
    stroke(0, 0, 639, 399);
    EXPECT_EQ(takeLog(), c.log);
  }
  // The raw events and the keys still reach the world as before.
  keyboardCallback('z', 0, 0);
  EXPECT_EQ(takeLog(), std::vector<std::string>{"C keyboard z"});
}

TEST_F(WorldAsListenerTest, OnlyTheLeftButtonPressesDragsAndReleases) {
  for (int button : {GLUT_MIDDLE_BUTTON, GLUT_RIGHT_BUTTON, 3, 4}) {  // 3, 4: the wheel
    mouseCallback(button, GLUT_DOWN, 5, 5);
    motionCallback(6, 6);
    mouseCallback(button, GLUT_UP, 6, 6);
  }
  // Motion with no button held, and a release whose press went elsewhere.
  motionCallback(7, 7);
  mouseCallback(GLUT_LEFT_BUTTON, GLUT_UP, 7, 7);
  EXPECT_TRUE(takeLog().empty());

  // A press that another listener took is not released on the world.
  Recorder other{&log, "O"};
  setCurrentListener(&other);
  mouseCallback(GLUT_LEFT_BUTTON, GLUT_DOWN, 1, 2);
  setCurrentListener(&world);
  mouseCallback(GLUT_LEFT_BUTTON, GLUT_UP, 1, 2);
  EXPECT_EQ(takeLog(), std::vector<std::string>{"O mouse 0 0 1 2"});
}

}  // namespace
}  // namespace qel
