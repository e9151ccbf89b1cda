#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FakeGlut.h"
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

// A node passes typed keys to its listening children; the other raw events
// stop at the root, which keeps the listener defaults. A world, made current
// itself, behaves the same: it turns no raw mouse event into points.
template <class Root>
class RootAsListenerTest : public GlutInputTest {};

using Roots = testing::Types<Node, World>;
TYPED_TEST_SUITE(RootAsListenerTest, Roots);

TYPED_TEST(RootAsListenerTest, PassesOnlyTypedKeys) {
  TypeParam root;
  auto* child = new Recorder(&this->log, "C");
  auto* deaf = new Recorder(&this->log, "D");
  deaf->listening = false;
  root.addChild(child);
  root.addChild(deaf);
  setCurrentListener(&root);

  mouseCallback(0, 0, 10, 10);
  mouseCallback(0, 1, 10, 10);
  motionCallback(10, 10);
  specialCallback(100, 0, 0);
  keyboardCallback('z', 0, 0);
  keyboardUpCallback('z', 0, 0);
  EXPECT_EQ(this->takeLog(), std::vector<std::string>{"C keyboard z"});
  EXPECT_EQ(this->glut.redisplays, 6);
}

}  // namespace
}  // namespace qel
