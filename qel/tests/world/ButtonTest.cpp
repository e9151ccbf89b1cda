#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "helpers/FourByTwoSprite.h"
#include "qel/sprites/Button.h"
#include "qel/sprites/ButtonHandler.h"
#include "qel/sprites/Sprite.h"
#include "qel/sprites/TextInput.h"
#include "qel/sprites/World.h"

namespace qel {
namespace {

using testing::ExitedWithCode;

// Writes each notification, with the name of the button it came from, to a
// trace that the test also writes the button's state to.
class TracingHandler : public ButtonHandler {
 public:
  explicit TracingHandler(std::vector<std::string>& trace) : trace(trace) {}
  void buttonPressed(Button* button) override { trace.push_back(button->name + " pressed"); }
  void buttonReleased(Button* button) override { trace.push_back(button->name + " released"); }
  void buttonClicked(Button* button) override { trace.push_back(button->name + " clicked"); }

 private:
  std::vector<std::string>& trace;
};

enum EventKind { Down, Drag, Up };

struct Event {
  EventKind kind;
  Vec2 point;
};

// Frames of 64 x 64: "a" covers 10..74 x 20..84 and its sibling "b"
// 100..164 x 20..84.
const Vec2 inA{40, 50};
const Vec2 inB{130, 50};
const Vec2 outside{300, 300};

struct EventCase {
  const char* name;
  bool enabled;
  bool visible;
  std::vector<Event> events;
  std::vector<std::string> trace;
};

// Both buttons listen under one parent, which passes the events down as a
// world would. "a" rests on frame 2 but starts on frame 0, so that showing
// baseFrame and leaving the frame alone can be told apart.
class ButtonEventTest : public testing::TestWithParam<EventCase> {
 protected:
  void SetUp() override {
    a = new Button(&sprite);
    a->name = "a";
    a->baseFrame = 2;
    a->position = Vec2{10, 20};
    a->handler = &handler;
    b = new Button(&sprite, 6);
    b->name = "b";
    b->position = Vec2{100, 20};
    b->handler = &handler;
    parent.addChild(a);
    parent.addChild(b);
  }

  std::vector<std::string> trace;
  TracingHandler handler{trace};
  test::FourByTwoSprite sprite;
  Node parent;
  Button* a = nullptr;
  Button* b = nullptr;
};

TEST_P(ButtonEventTest, ReportsAndShowsFrames) {
  const EventCase& c = GetParam();
  a->enabled = c.enabled;
  a->visible = c.visible;
  for (const Event& event : c.events) {
    switch (event.kind) {
      case Down:
        trace.push_back(parent.mouseDown(event.point) ? "accepted" : "refused");
        break;
      case Drag:
        parent.mouseDrag(event.point);
        break;
      case Up:
        parent.mouseUp(event.point);
        break;
    }
    trace.push_back("frame " + std::to_string(a->frame));
  }
  EXPECT_EQ(trace, c.trace);
  EXPECT_FALSE(a->pressed);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, ButtonEventTest, testing::Values(
    EventCase{"ReleaseInside", true, true, {{Down, inA}, {Up, inA}},
              {"a pressed", "accepted", "frame 3", "a clicked", "a released", "frame 2"}},
    EventCase{"DragOffReleaseOutside", true, true, {{Down, inA}, {Drag, outside}, {Up, outside}},
              {"a pressed", "accepted", "frame 3", "a released", "frame 2", "frame 2"}},
    EventCase{"DragOffAndBackReleaseInside", true, true,
              {{Down, inA}, {Drag, outside}, {Drag, inA}, {Up, inA}},
              {"a pressed", "accepted", "frame 3", "a released", "frame 2", "frame 3",
               "a clicked", "frame 2"}},
    EventCase{"Disabled", false, true, {{Down, inA}, {Drag, inA}, {Up, inA}},
              {"refused", "frame 0", "frame 0", "frame 0"}},
    EventCase{"Hidden", true, false, {{Down, inA}, {Drag, inA}, {Up, inA}},
              {"refused", "frame 0", "frame 0", "frame 0"}},
    EventCase{"PressOutside", true, true, {{Down, outside}, {Up, inA}},
              {"refused", "frame 2", "frame 2"}},
    // The parent tracks the press that b accepted and passes the release to
    // both: a reports a click although the press was not its own.
    EventCase{"PressOnSiblingReleaseInside", true, true, {{Down, inB}, {Drag, inA}, {Up, inA}},
              {"b pressed", "accepted", "frame 0", "b released", "frame 3", "a clicked",
               "frame 2"}}),
    [](const testing::TestParamInfo<EventCase>& info) { return info.param.name; });
// clang-format on

TEST(ButtonTest, ConstructorsSetTypeAndFrames) {
  Sprite sprite;
  EXPECT_EQ(Button().type, "Button");
  EXPECT_EQ(Button().sprite, nullptr);
  const Button plain(&sprite);
  EXPECT_EQ(plain.sprite, &sprite);
  EXPECT_EQ(plain.baseFrame, 0);
  EXPECT_EQ(plain.frame, 0);
  const Button based(&sprite, 5);
  EXPECT_EQ(based.baseFrame, 5);
  EXPECT_EQ(based.frame, 5);
  const std::unique_ptr<Node> made(Node::create("Button"));
  ASSERT_NE(dynamic_cast<Button*>(made.get()), nullptr);
  EXPECT_EQ(made->type, "Button");
}

TEST(ButtonTest, ReadsBaseFrameWithoutTouchingFrame) {
  Button button;
  button.deserialize(R"({ "type" : "Button", "name" : "b", "baseFrame" : 2 })");
  EXPECT_EQ(button.baseFrame, 2);
  EXPECT_EQ(button.frame, 0);
  EXPECT_EQ(button.name, "b");
}

TEST(ButtonTest, WritesBaseFrameOnlyWhenSetAndReadsItBack) {
  Button button;
  EXPECT_EQ(button.serialize("").find("baseFrame"), std::string::npos);

  button.baseFrame = 4;
  button.spriteName = "knob";
  const std::string text = button.serialize("");
  const std::size_t line = text.find("  'baseFrame' : 4,\n");
  ASSERT_NE(line, std::string::npos) << text;
  EXPECT_LT(text.find("\"spriteName\""), line) << text;

  Button back;
  back.deserialize(text);
  EXPECT_EQ(back.baseFrame, 4);
  EXPECT_EQ(back.spriteName.get(), "knob");
  spriteNames.clear();
}

TEST(ButtonTest, ClickWithoutHandlerWarnsAndGoesOn) {
  Sprite sprite;
  sprite.width = 64;
  sprite.height = 64;
  Button button(&sprite, 1);
  button.name = "ok";
  ASSERT_TRUE(button.mouseDown({10, 10}));
  testing::internal::CaptureStdout();
  button.mouseUp({10, 10});
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "WARNING: button ok with no handler.\n");
  EXPECT_FALSE(button.pressed);
  EXPECT_EQ(button.frame, 1);
  EXPECT_TRUE(button.mouseDown({10, 10}));
  EXPECT_EQ(button.frame, 2);
}

// A base frame at the int limit has no next frame: pressing shows it still
// (the sanitizer build stops on an overflow).
TEST(ButtonTest, BaseFrameAtTheIntLimitStaysWhenPressed) {
  Sprite sprite;
  sprite.width = 64;
  sprite.height = 64;
  Button button(&sprite, INT_MAX);
  testing::internal::CaptureStdout();
  ASSERT_TRUE(button.mouseDown({10, 10}));
  EXPECT_EQ(button.frame, INT_MAX);
  button.mouseDrag({11, 11});
  EXPECT_EQ(button.frame, INT_MAX);
  button.mouseUp({10, 10});
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(button.frame, INT_MAX);
}

// A gamepad's click or a typed return whose handler empties the world, or
// deletes the node it came to, ends that event there; the nodes after it
// get nothing of it, and nothing is touched after it is gone.
TEST(ButtonTest, AClickOrReturnThatEmptiesTheWorldEndsItsEvent) {
  for (const bool byReturn : {false, true}) {
    World world;
    world.deserialize(R"({ "type" : "World", "children" : [
        { "type" : "Button", "name" : "a", "gamepadButton" : "start" },
        { "type" : "TextInput", "name" : "field" },
        { "type" : "Button", "name" : "b", "gamepadButton" : "start" } ] })");
    struct Clearing : ButtonHandler {
      void buttonClicked(Button*) override {
        ++clicks;
        world->clear();
      }
      World* world = nullptr;
      int clicks = 0;
    } clearing;
    clearing.world = &world;
    for (const char* name : {"a", "b"})
      dynamic_cast<Button*>(world.findChild(name))->handler = &clearing;
    auto* field = dynamic_cast<TextInput*>(world.findChild("field"));
    ASSERT_NE(field, nullptr);
    field->onReturn = [&world](TextInput&) { world.clear(); };
    if (byReturn) {
      field->text("typed");
      world.keyboard('\r');
      world.gamepadButton(0, GamepadButton::Start, true);
    } else {
      world.gamepadButton(0, GamepadButton::Start, true);
      world.gamepadButton(0, GamepadButton::Start, false);
    }
    EXPECT_TRUE(world.children.empty()) << byReturn;
    EXPECT_EQ(clearing.clicks, byReturn ? 0 : 1);
    world.gamepadButton(0, GamepadButton::Start, false);
    world.keyboard('\r');
  }
}

TEST(ButtonDeathTest, DrawingWithoutSpriteStops) {
  Button button;
  button.name = "go";
  EXPECT_EXIT(button.draw(), ExitedWithCode(1), "^Button go drawing with null sprite.\n$");
}

}  // namespace
}  // namespace qel
