/*
 * Checks that a Listener passes each kind of event on to its delegate, and drops events when it
 * has none. One helper sends the nine events in a fixed order, first without a delegate and then
 * with a recording one, whose log must show the same order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qel/sprites/Listener.h"

namespace qel {
namespace {

// Notes every operation by name; accepts presses.
class Recorder : public Listener {
 public:
  void mouse(int, int, int, int) override { log.push_back("mouse"); }
  void motion(int, int) override { log.push_back("motion"); }
  void keyboard(unsigned char) override { log.push_back("keyboard"); }
  void keyDown(unsigned char) override { log.push_back("keyDown"); }
  void keyUp(unsigned char) override { log.push_back("keyUp"); }
  void special(int) override { log.push_back("special"); }
  bool mouseDown(const Vec2&) override {
    log.push_back("mouseDown");
    // Differs from the false a Listener without a delegate returns, so the test can tell whose
    // answer comes back.
    return true;
  }
  void mouseDrag(const Vec2&) override { log.push_back("mouseDrag"); }
  void mouseUp(const Vec2&) override { log.push_back("mouseUp"); }
  std::vector<std::string> log;
};

void sendAll(Listener& listener) {
  listener.mouse(0, 0, 1, 2);
  listener.motion(1, 2);
  listener.keyboard('a');
  listener.keyDown('a');
  listener.keyUp('a');
  listener.special(100);
  listener.mouseDown({1, 2});
  listener.mouseDrag({1, 2});
  listener.mouseUp({1, 2});
}

TEST(ListenerTest, HandsEveryEventToItsDelegate) {
  Listener listener;
  EXPECT_TRUE(listener.listening);
  EXPECT_FALSE(listener.mouseDown({0, 0}));
  sendAll(listener);  // without a delegate, events are dropped

  Recorder recorder;
  listener.delegate = &recorder;
  sendAll(listener);
  EXPECT_EQ(recorder.log,
            (std::vector<std::string>{"mouse", "motion", "keyboard", "keyDown", "keyUp", "special",
                                      "mouseDown", "mouseDrag", "mouseUp"}));
  // Comes after the log comparison, because this press adds another entry to the log.
  EXPECT_TRUE(listener.mouseDown({0, 0}));
}

}  // namespace
}  // namespace qel
