// Games change their scene while it runs: handlers, delegates and hooks that
// delete, clear, add and remove. Most faults here read freed memory, which
// only the sanitizer build reports.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WorldDoubles.h"
#include "helpers/RecordingRenderer.h"
#include "qel/macbank/ForwardingAsynchronousBank.h"
#include "qel/sprites/Actor.h"
#include "qel/sprites/Button.h"
#include "qel/sprites/ButtonHandler.h"
#include "qel/sprites/Font.h"
#include "qel/sprites/Layer.h"
#include "qel/sprites/Text.h"
#include "qel/sprites/World.h"

namespace qel {
namespace {

using test::RecordingBank;
using test::RecordingRenderer;

// Notes every notification and runs the test's reaction to it.
class ReactingHandler : public ButtonHandler {
 public:
  void buttonPressed(Button* button) override { note(button, "pressed", onPressed); }
  void buttonReleased(Button* button) override { note(button, "released", onReleased); }
  void buttonClicked(Button* button) override { note(button, "clicked", onClicked); }

  std::function<void(Button*)> onPressed, onReleased, onClicked;
  std::vector<std::string> trace;

 private:
  void note(Button* button, const char* what, const std::function<void(Button*)>& reaction) {
    trace.push_back(button->name + " " + what);
    if (reaction) reaction(button);
  }
};

// Runs a callback from its key or press, standing for a game's own node.
class ReactingNode : public Layer {
 public:
  void keyboard(unsigned char key) override {
    if (onKey) onKey();
    Layer::keyboard(key);
  }
  std::function<void()> onKey;
};

// Sprite frames are the bank's 64 x 32 texture: "buy" covers 0..64 x 0..32,
// "close" 100..164 x 0..32.
const char* const game = R"({
  "type" : "World", "name" : "game",
  "sprites" : [
    { "type" : "Sprite", "name" : "tiles", "file" : "tiles.png" },
    { "type" : "Font", "name" : "big", "file" : "big.png" }
  ],
  "children" : [
    { "type" : "Layer", "name" : "board", "children" : [
      { "type" : "Button", "name" : "buy", "spriteName" : "tiles" },
      { "type" : "Actor", "name" : "coin", "spriteName" : "tiles", "position" : [ 200, 0 ] }
    ] },
    { "type" : "Layer", "name" : "dialog", "children" : [
      { "type" : "Button", "name" : "close", "spriteName" : "tiles", "position" : [ 100, 0 ] },
      { "type" : "Text", "name" : "label", "fontName" : "big", "s" : "Sure?" }
    ] }
  ]
})";

const Vec2 onBuy{30, 10};
const Vec2 onClose{130, 10};

class WorldChangeTest : public testing::Test {
 protected:
  void SetUp() override {
    world.bank = &bank;
    world.deserialize(game);
    for (const char* name : {"buy", "close"}) button(name)->handler = &handler;
    currentRenderer = &renderer;
  }
  void TearDown() override { currentRenderer = nullptr; }

  Button* button(const char* name) { return static_cast<Button*>(world.findNode(name)); }
  void click(const Vec2& point) {
    world.mouseDown(point);
    world.mouseUp(point);
  }

  RecordingBank bank;
  RecordingRenderer renderer;
  ReactingHandler handler;
  World world;
};

// A "Buy" button that removes itself, on the click or on the release that
// follows it: the button does nothing more once deleted, and is gone after
// the event.
TEST_F(WorldChangeTest, AButtonMayDeleteItselfFromItsHandler) {
  for (const bool onRelease : {false, true}) {
    SCOPED_TRACE(onRelease ? "deleted on release" : "deleted on click");
    world.clear();
    world.deserialize(game);
    button("buy")->handler = &handler;
    handler.trace.clear();
    handler.onClicked = handler.onReleased = nullptr;
    (onRelease ? handler.onReleased : handler.onClicked) = [](Button* b) {
      b->parent->deleteChild(b);
    };
    click(onBuy);
    const std::vector<std::string> expected =
        onRelease ? std::vector<std::string>{"buy pressed", "buy clicked", "buy released"}
                  : std::vector<std::string>{"buy pressed", "buy clicked"};
    EXPECT_EQ(handler.trace, expected);
    EXPECT_EQ(world.findNode("buy"), nullptr);
    EXPECT_EQ(world.findNode("board")->children.size(), 1u);
    world.draw();
  }
}

// Deleting during a walk waits for the event to end: the deleted node is out
// of the tree and the lookups at once, and still whole for the code that
// goes on with it.
TEST_F(WorldChangeTest, DeletedNodesLeaveAtOnceAndAreDestroyedAfterTheEvent) {
  Node* dialog = world.findNode("dialog");
  bool sawDeleted = false;
  handler.onClicked = [&](Button* b) {
    world.deleteChild(dialog);
    EXPECT_TRUE(b->deleted());
    EXPECT_EQ(b->name, "close");
    EXPECT_EQ(world.findNode("close"), nullptr);
    EXPECT_EQ(world.findNode("dialog"), nullptr);
    EXPECT_EQ(world.children.size(), 1u);
    sawDeleted = true;
  };
  click(onClose);
  EXPECT_TRUE(sawDeleted);
  EXPECT_EQ(handler.trace, (std::vector<std::string>{"close pressed", "close clicked"}));
  EXPECT_EQ(world.findNode("label"), nullptr);
  world.draw();
  EXPECT_EQ(renderer.calls.size(), 2u) << "buy and coin";
}

// A "Restart" key handled inside a layer clears the whole world and reads it
// again; the walk passing the key goes no further into what was cleared.
TEST_F(WorldChangeTest, AKeyHandlerMayClearAndRereadTheWorld) {
  auto* restart = new ReactingNode;
  restart->name = "restart";
  world.findNode("board")->addChild(restart);
  int restarts = 0;
  restart->onKey = [&] {
    ++restarts;
    world.clear();
    world.deserialize(game);
  };
  world.keyboard('r');
  EXPECT_EQ(restarts, 1);
  ASSERT_NE(world.findNode("buy"), nullptr);
  EXPECT_EQ(world.findNode("restart"), nullptr) << "added by the program: detached, not read";
  world.keyboard('r');
  EXPECT_EQ(restarts, 1) << "no longer in the world";
  world.draw();
  delete restart;
}

// A button added by a click handler takes part from the next event on: it
// gets neither the release being delivered nor a click from it, also where
// that release has still to go.
TEST_F(WorldChangeTest, NodesAddedDuringAnEventWaitForTheNextOne) {
  Node* board = world.findNode("board");
  handler.onClicked = [&](Button*) {
    auto* confirm = new Button(world.findSprite("tiles"));
    confirm->name = "confirm";
    confirm->position = Vec2{100, 0};
    confirm->handler = &handler;
    board->addChild(confirm);
    handler.onClicked = nullptr;
  };
  world.mouseDown(onClose);
  // The board follows the press too, as a game's own layer may.
  board->tracking = true;
  world.mouseUp(onClose);
  EXPECT_EQ(handler.trace, (std::vector<std::string>{"close pressed", "close clicked", "close released"}));
  handler.trace.clear();
  world.findNode("dialog")->visible = false;
  click(onClose);
  EXPECT_EQ(handler.trace,
            (std::vector<std::string>{"confirm pressed", "confirm clicked", "confirm released"}));
}

TEST_F(WorldChangeTest, ARemovedFontIsForgottenByItsTexts) {
  Sprite* big = world.findSprite("big");
  auto* label = static_cast<Text*>(world.findNode("label"));
  ASSERT_EQ(label->font, big);
  world.removeSprite(big);
  delete big;
  EXPECT_EQ(label->font, nullptr);
  EXPECT_EQ(world.serialize("").find("'fontName'"), std::string::npos);
  EXPECT_EXIT(world.draw(), testing::ExitedWithCode(1), "Attempt to draw string with no font");
}

// Actors and texts that the program added keep pointing at nothing once the
// world is cleared and read again.
TEST_F(WorldChangeTest, ClearingTellsTheProgramsOwnActorsAndTexts) {
  auto* hero = new Actor(world.findSprite("tiles"));
  auto* caption = new Text(static_cast<Font*>(world.findSprite("big")));
  caption->s = "x";
  world.addChild(hero);
  world.addChild(caption);
  world.clear();
  EXPECT_EQ(hero->sprite, nullptr);
  EXPECT_EQ(caption->font, nullptr);
  world.deserialize(game);
  world.addChild(hero);
  world.draw();
  EXPECT_EQ(renderer.calls.back().texture, nullptr);
  delete caption;
}

TEST_F(WorldChangeTest, FindNodeNeverAnswersADestroyedNode) {
  Node* board = world.findNode("board");
  board->deleteChild(world.findNode("coin"));
  EXPECT_EQ(world.findNode("coin"), nullptr);
  delete world.findNode("close");
  EXPECT_EQ(world.findNode("close"), nullptr);
  board->clear();
  EXPECT_EQ(world.findNode("buy"), nullptr);
  EXPECT_EQ(world.findNode("board"), board);
  // A node that replaced another under the same name is still found.
  auto* second = new Node;
  second->name = "label";
  world.addChild(second);
  world.deserialize(R"({ "children" : [ { "name" : "label" } ] })");
  Node* newest = world.findNode("label");
  ASSERT_NE(newest, nullptr);
  world.deleteChild(second);
  EXPECT_EQ(world.findNode("label"), newest);
}

// Loads of a world that is destroyed or cleared before they are carried out
// are withdrawn; the bank goes on with the others.
TEST(WorldLoadingTest, DestroyedOrClearedWorldsWithdrawTheirQueuedLoads) {
  for (const bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "cleared");
    RecordingBank files;
    ForwardingAsynchronousBank async(&files);
    auto world = std::make_unique<World>();
    world->bank = &async;
    World other;
    other.bank = &async;
    world->initialize("level.txt");
    world->deserialize(game);
    other.deserialize(R"({ "sprites" : [ { "type" : "Sprite", "name" : "s", "file" : "s.png" } ] })");
    ASSERT_EQ(async.queue.size(), 4u);
    if (destroy)
      world.reset();
    else
      world->clear();
    ASSERT_EQ(async.queue.size(), 1u);
    EXPECT_TRUE(async.loadNext());
    EXPECT_EQ(files.textures, (std::vector<std::string>{"s.png"}));
  }
}

}  // namespace
}  // namespace qel
