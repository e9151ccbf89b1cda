/*
 * Follows a world from reading to teardown: description text is read through a bank that records
 * instead of loading, actors and texts are linked to sprites and fonts by name, and the tree is
 * then drawn, given input, played and destroyed against recording doubles. Many tests share a
 * fixture whose world gets its bank before anything is read, and several reuse one scene text.
 * Drawing goes through the global currentRenderer, so a test that draws points it at a local
 * renderer and sets it back to null. A sound player has to be installed before sounds are read,
 * and the tests keep to that order.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "WorldDoubles.h"
#include "helpers/RecordingRenderer.h"
#include "qel/audio/Context.h"
#include "qel/audio/Source.h"
#include "qel/math/MatrixBuilders.h"
#include "qel/math/MatrixMath.h"
#include "qel/sprites/Actor.h"
#include "qel/sprites/Font.h"
#include "qel/sprites/Integer.h"
#include "qel/sprites/Layer.h"
#include "qel/sprites/Polygon.h"
#include "qel/sprites/Text.h"
#include "qel/sprites/World.h"

namespace qel {
namespace {

using test::RecordingBank;
using test::RecordingPlayer;

// A world with a bank that loads nothing, read from text.
class WorldTest : public testing::Test {
 protected:
  // Reading a sprite or sound entry without a bank ends the process, so the bank is set before the
  // test body runs.
  void SetUp() override { world.bank = &bank; }

  void read(const std::string& text) { world.deserialize(text); }

  // Declared before the world, which keeps a pointer to it: members are destroyed in reverse
  // order, so the world goes first.
  RecordingBank bank;
  // For tests that install it; it outlives the world.
  RecordingPlayer player;
  World world;
};

// Covers the ways a name can link: hero finds its sprite, ghost asks for none, title and score
// find the font, and lost names a font that is not listed. An actor naming an unlisted sprite
// would end the process, so there is none here. The two sprites and one sound make three loaded
// resources.
const char* const scene = R"({
  "type" : "World",
  "name" : "level",
  "sprites" : [
    { "type" : "Sprite", "name" : "tiles", "file" : "tiles.png", "numberOfColumns" : 2 },
    { "type" : "Font", "name" : "big", "file" : "font.png" }
  ],
  "sounds" : [ { "type" : "Sound", "name" : "beep", "file" : "beep.wav" } ],
  "children" : [
    { "type" : "Actor", "name" : "hero", "spriteName" : "tiles" },
    { "type" : "Actor", "name" : "ghost", "spriteName" : "" },
    { "type" : "Layer", "name" : "hud", "children" : [
      { "type" : "Text", "name" : "title", "fontName" : "big", "s" : "Hi" },
      { "type" : "Integer", "name" : "score", "fontName" : "big" },
      { "type" : "Text", "name" : "lost", "fontName" : "nowhere" }
    ] }
  ]
})";

// Both "String" and "Text" make a Text, and an empty name makes a plain Node. A name that is no
// node class, even that of a resource such as "Sprite", gives null, which callers have to check
// for.
TEST(NodeFactoryTest, EachTypeNameMakesItsClass) {
  const struct {
    const char* name;
    const std::type_info& made;
  } rows[] = {{"World", typeid(World)}, {"Layer", typeid(Layer)},     {"Actor", typeid(Actor)},
              {"String", typeid(Text)}, {"Text", typeid(Text)},       {"Integer", typeid(Integer)},
              {"Node", typeid(Node)},   {"Polygon", typeid(Polygon)}, {"", typeid(Node)}};
  for (const auto& row : rows) {
    Node* node = Node::create(row.name);
    ASSERT_NE(node, nullptr) << row.name;
    // Dereferencing gives typeid the object's dynamic class; the type of the pointer would be Node
    // for every row.
    EXPECT_EQ(typeid(*node), row.made) << row.name;
    delete node;
  }
  EXPECT_EQ(Node::create("Sprite"), nullptr);
}

TEST(LayerTest, ReadsAndWritesLikeANodeUnderItsOwnType) {
  Layer layer;
  EXPECT_EQ(layer.type, "Layer");
  layer.deserialize(R"({ "visible" : 0, "children" : [ { "name" : "a" } ] })");
  Node plain;
  // A plain Node takes its type string from the text it reads, so it reports "Layer" while its
  // class stays Node. That is why the two can write identical text below.
  plain.deserialize(layer.serialize(""));
  EXPECT_EQ(plain.type, "Layer");
  EXPECT_FALSE(plain.visible);
  ASSERT_EQ(plain.children.size(), 1u);
  EXPECT_EQ(plain.children[0]->name, "a");
  std::string asNode = plain.serialize("");
  std::string asLayer = layer.serialize("");
  EXPECT_EQ(asNode, asLayer);
}

TEST(WorldDescriptionTest, ListsSpritesAndSoundsAfterNodeKeys) {
  World world;
  const std::string text = world.serialize("");
  EXPECT_LT(text.find("\"children\""), text.find("\"sprites\""));
  EXPECT_LT(text.find("\"sprites\""), text.find("\"sounds\""));
  // An empty world reads its own text back without a bank.
  World again;
  again.deserialize(text);
  EXPECT_EQ(again.serialize(""), text);
}

TEST_F(WorldTest, ReadsSpritesFontsAndSoundsAndLoadsThemThroughTheBank) {
  read(scene);
  ASSERT_EQ(world.sprites.size(), 2u);
  EXPECT_EQ(typeid(*world.sprites[0]), typeid(Sprite));
  EXPECT_EQ(typeid(*world.sprites[1]), typeid(Font));
  // Fonts load their image through the same bank call as sprites, in the order of the list.
  EXPECT_EQ(bank.textures, (std::vector<std::string>{"tiles.png", "font.png"}));
  EXPECT_EQ(bank.soundFiles, (std::vector<std::string>{"beep.wav"}));
  EXPECT_EQ(world.findSprite("tiles"), world.sprites[0]);
  EXPECT_EQ(world.findSprite("big"), world.sprites[1]);
  EXPECT_EQ(world.findSound("beep"), world.sounds.at(0));
  EXPECT_EQ(world.loadedResources.size(), 3u);
  EXPECT_EQ(world.findSprite("none"), nullptr);
  EXPECT_EQ(world.findSound("none"), nullptr);
  EXPECT_EQ(world.findNode("none"), nullptr);
}

TEST_F(WorldTest, LinksActorsAndTextsByName) {
  read(scene);
  auto* hero = dynamic_cast<Actor*>(world.findNode("hero"));
  auto* ghost = dynamic_cast<Actor*>(world.findNode("ghost"));
  auto* title = dynamic_cast<Text*>(world.findNode("title"));
  auto* score = dynamic_cast<Integer*>(world.findNode("score"));
  auto* lost = dynamic_cast<Text*>(world.findNode("lost"));
  ASSERT_TRUE(hero && ghost && title && score && lost);
  EXPECT_EQ(hero->sprite, world.findSprite("tiles"));
  EXPECT_EQ(ghost->sprite, nullptr) << "an empty spriteName is no error";
  EXPECT_EQ(title->font, world.findSprite("big"));
  EXPECT_EQ(score->font, world.findSprite("big"));
  EXPECT_EQ(lost->font, nullptr);
  // A text whose font was not found writes no fontName, so the failed name is not carried into
  // saved text.
  EXPECT_EQ(lost->bodyText("").find("fontName"), std::string::npos);
  // The world is in its own lookup, under its own name.
  EXPECT_EQ(world.findNode("level"), &world);
  EXPECT_EQ(world.findNode("hud")->type, "Layer");
  // Both maps are shared globals that hold names only while a world is being read; an entry left
  // behind could reach the next reading.
  EXPECT_TRUE(spriteNames.empty() && fontNames.empty()) << "the maps are the reading's own";
}

// The lookups overwrite on a duplicate name. Nodes are entered parent first: the world, then the
// first child "same", then the "deep" inside it, then the second child "deep", which replaces the
// nested one.
TEST_F(WorldTest, ALaterSpriteOrNodeWithTheSameNameWins) {
  read(R"({ "name" : "same",
    "sprites" : [ { "type" : "Sprite", "name" : "s" }, { "type" : "Font", "name" : "s" } ],
    "children" : [ { "name" : "same", "children" : [ { "name" : "deep" } ] },
                   { "name" : "deep" } ] })");
  EXPECT_EQ(world.findSprite("s"), world.sprites[1]);
  EXPECT_EQ(world.findNode("same"), world.children[0]) << "children come after the world";
  EXPECT_EQ(world.findNode("deep"), world.children[1]) << "depth first, in list order";
}

TEST_F(WorldTest, AFontNameOfAPlainSpriteLeavesTheTextWithoutAFontAndWarnsOnce) {
  // Capturing all output lets the comparison below prove both the wording and that the warning
  // comes once, with nothing else printed.
  testing::internal::CaptureStdout();
  read(R"({ "sprites" : [ { "type" : "Sprite", "name" : "tiles" } ],
    "children" : [ { "type" : "Text", "name" : "t", "fontName" : "tiles" } ] })");
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(dynamic_cast<Text*>(world.findNode("t"))->font, nullptr);
  EXPECT_EQ(out, "WARNING: Text t fontName tiles names a sprite that is not a font.\n");
}

// Reading adds to a world and does not replace it: 3 + 1 children, 2 + 1 sprites and 1 + 1 sounds.
// The second text lists no "tiles", so its actor can only be linked through the sprites kept from
// the first reading.
TEST_F(WorldTest, ASecondFileAppendsAndKeepsTheFirstFilesNames) {
  read(scene);
  read(R"({ "sprites" : [ { "type" : "Sprite", "name" : "more" } ],
    "sounds" : [ { "type" : "Sound", "name" : "boom" } ],
    "children" : [ { "type" : "Actor", "name" : "second", "spriteName" : "tiles" } ] })");
  EXPECT_EQ(world.children.size(), 4u);
  EXPECT_EQ(world.sprites.size(), 3u);
  EXPECT_EQ(world.sounds.size(), 2u);
  EXPECT_NE(world.findNode("hero"), nullptr);
  EXPECT_NE(world.findSound("beep"), nullptr);
  EXPECT_EQ(dynamic_cast<Actor*>(world.findNode("second"))->sprite, world.findSprite("tiles"));
}

// The inner world empties the name maps when it begins; the outer reading's
// names gathered before it must still be linked.
TEST_F(WorldTest, ANestedWorldDoesNotSpoilTheOuterLinking) {
  // Names are gathered on both sides of the inner world: "before" and "label" are waiting to be
  // linked when it begins, and "after" is read once it is done.
  read(
      R"({ "sprites" : [ { "type" : "Sprite", "name" : "tiles" }, { "type" : "Font", "name" : "f" } ],
    "children" : [
      { "type" : "Actor", "name" : "before", "spriteName" : "tiles" },
      { "type" : "Text", "name" : "label", "fontName" : "f" },
      { "type" : "World", "name" : "inner", "children" : [
        { "type" : "Actor", "name" : "innerActor", "spriteName" : "" } ] },
      { "type" : "Actor", "name" : "after", "spriteName" : "tiles" } ] })");
  EXPECT_EQ(dynamic_cast<Actor*>(world.findNode("before"))->sprite, world.findSprite("tiles"));
  EXPECT_EQ(dynamic_cast<Text*>(world.findNode("label"))->font, world.findSprite("f"));
  EXPECT_EQ(dynamic_cast<Actor*>(world.findNode("after"))->sprite, world.findSprite("tiles"));
  auto* inner = dynamic_cast<World*>(world.findNode("inner"));
  ASSERT_NE(inner, nullptr);
  EXPECT_NE(inner->findNode("innerActor"), nullptr);
  // The outer lookup reaches into nested worlds, so one node can be found from both.
  EXPECT_NE(world.findNode("innerActor"), nullptr);
}

TEST_F(WorldTest, RemoveSpriteHandsTheSpriteBackAndNoLookupKeepsIt) {
  read(scene);
  Sprite* tiles = world.findSprite("tiles");
  // This actor was made by code and sits below the layer, so removeSprite has to clear pointers
  // throughout the tree, beyond the actors that reading made and the world's direct children.
  Actor* deep = new Actor(tiles);
  world.findNode("hud")->addChild(deep);
  // Ownership passes to the caller here. Pointers to the sprite are cleared first-hand in the
  // actors, and its name leaves the lookup, so deleting it afterwards leaves none of them
  // dangling.
  world.removeSprite(tiles);
  EXPECT_EQ(dynamic_cast<Actor*>(world.findNode("hero"))->sprite, nullptr);
  EXPECT_EQ(deep->sprite, nullptr);
  EXPECT_EQ(world.sprites.size(), 1u);
  EXPECT_EQ(world.sprites[0], world.findSprite("big"));
  EXPECT_EQ(world.findSprite("tiles"), nullptr);
  // The caller owns it now: clearing the world must not destroy it again.
  delete tiles;
  // "tiles" is still in the test's hands as a freed pointer; the world must have dropped it from
  // its loaded resources too, or this would destroy it a second time.
  world.clear();
  delete deep;  // added by code: clear only detached it
}

TEST_F(WorldTest, ClearDestroysWhatReadingMadeAndEmptiesTheLookups) {
  read(scene);
  // Made by code and not by reading, so clear detaches this node without destroying it and the
  // test frees it at the end.
  Node* added = new Node;
  added->name = "added";
  world.addChild(added);
  world.clear();
  EXPECT_TRUE(world.children.empty());
  EXPECT_TRUE(world.sprites.empty());
  EXPECT_TRUE(world.sounds.empty());
  EXPECT_TRUE(world.loadedResources.empty());
  for (const char* name : {"tiles", "big"}) EXPECT_EQ(world.findSprite(name), nullptr) << name;
  EXPECT_EQ(world.findSound("beep"), nullptr);
  for (const char* name : {"hero", "title", "hud", "added"})
    EXPECT_EQ(world.findNode(name), nullptr) << name;
  // Clearing empties what the world holds but keeps its name, so it still finds itself.
  EXPECT_EQ(world.findNode("level"), &world);
  delete added;
  // The world reads again after clearing.
  read(scene);
  EXPECT_NE(world.findNode("hero"), nullptr);
}

// The projection scales by 2 / size and shifts by -1. For 640 x 480 the far corner gives 640 * 2 /
// 640 - 1 = 1 and 480 * 2 / 480 - 1 = 1, and the origin gives -1 and -1.
TEST(WorldResizeTest, ProjectsPixelsOntoTheView) {
  test::RecordingRenderer renderer;
  currentRenderer = &renderer;
  World world;
  world.resize(640, 480);
  const Mat4& p = renderer.projection;
  // Stored column by column, so the shift of -1, -1 stands at indices 12 and 13.
  const double expected[16] = {2.0 / 640, 0, 0, 0, 0, 2.0 / 480, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
  for (int i = 0; i < 16; ++i) EXPECT_DOUBLE_EQ(p[i], expected[i]) << i;
  const Vec4 corner = p * Vec4{640, 480, 0, 1};
  EXPECT_DOUBLE_EQ(corner.x, 1);
  EXPECT_DOUBLE_EQ(corner.y, 1);
  const Vec4 origin = p * Vec4{0, 0, 0, 1};
  EXPECT_DOUBLE_EQ(origin.x, -1);
  EXPECT_DOUBLE_EQ(origin.y, -1);
  currentRenderer = nullptr;
}

TEST_F(WorldTest, DrawsAndTakesInputFromItsOwnMatrixAndColour) {
  read(R"({ "sprites" : [ { "type" : "Sprite", "name" : "tiles" } ],
    "children" : [ { "type" : "Actor", "name" : "hero", "spriteName" : "tiles" } ] })");
  test::RecordingRenderer renderer;
  currentRenderer = &renderer;
  // The world starts its tree from matrix and overwrites worldMatrix. In the recorded call index
  // 12 is the x shift, 100, and index 13 the y shift, which would be 999 if the old worldMatrix
  // had been used.
  world.matrix = translation({100, 0, 0});
  world.color = Color(1, 0.5, 1, 1);
  world.worldMatrix = translation({0, 999, 0});  // what a parent might have set
  world.visible = false;                         // not consulted by the world
  world.draw();
  ASSERT_EQ(renderer.calls.size(), 1u);
  EXPECT_EQ(renderer.calls[0].matrix[12], 100);
  EXPECT_EQ(renderer.calls[0].matrix[13], 0);
  EXPECT_EQ(renderer.calls[0].color.g, 0.5);
  currentRenderer = nullptr;

  // The 64 x 32 frame of the hero, moved by the world's matrix.
  world.visible = true;
  Actor* hero = dynamic_cast<Actor*>(world.findNode("hero"));
  // The point is taken back through the world's matrix: 110 - 100 = 10 lies within the 64 wide
  // frame, while 10 - 100 = -90 in the next check lies outside it.
  EXPECT_EQ(world.findNodeAt({110, 10}), hero);
  EXPECT_EQ(world.findNodeAt({10, 10}), nullptr);

  // Returning true accepts the press, after which the release and the key are delivered here as
  // well.
  struct Presses : Listener {
    bool mouseDown(const Vec2& p) override {
      log.push_back("down " + std::to_string(int(p.x)));
      return true;
    }
    void mouseUp(const Vec2& p) override { log.push_back("up " + std::to_string(int(p.x))); }
    void keyboard(unsigned char key) override { log.push_back(std::string("key ") + char(key)); }
    std::vector<std::string> log;
  } presses;
  hero->delegate = &presses;
  EXPECT_TRUE(world.mouseDown({110, 10}));
  world.mouseUp({120, 10});
  world.keyboard('k');
  // The world's shift of 100 is taken off before delivery: 110 becomes 10 and 120 becomes 20. No
  // renderer is current by now, so input does not depend on one.
  EXPECT_EQ(presses.log, (std::vector<std::string>{"down 10", "up 20", "key k"}))
      << "points reach the delegate in the actor's own coordinates";
  // Each press starts from a tree without tracking.
  EXPECT_FALSE(world.mouseDown({10, 10}));
  // The press that missed has ended the hero's earlier tracking, so the release that follows is
  // not delivered even though it is over the hero, and the log stays at three.
  EXPECT_FALSE(hero->tracking);
  world.mouseUp({110, 10});
  EXPECT_EQ(presses.log.size(), 3u);
}

// A world's frame, and a layer drawn on its own, are one run each: the
// string's run nests inside, so the renderer flushes once, at the end.
TEST_F(WorldTest, DrawsItsTreeInOneRunThatAStringsRunNestsIn) {
  read(R"({ "sprites" : [ { "type" : "Sprite", "name" : "tiles" },
      { "type" : "Font", "name" : "big" } ],
    "children" : [ { "type" : "Actor", "name" : "hero", "spriteName" : "tiles" },
      { "type" : "Layer", "name" : "hud", "children" : [
        { "type" : "Text", "name" : "title", "fontName" : "big", "s" : "Hi" },
        { "type" : "Actor", "name" : "badge", "spriteName" : "tiles" } ] } ] })");
  test::RecordingRenderer renderer;
  currentRenderer = &renderer;
  world.draw();
  Layer* hud = dynamic_cast<Layer*>(world.findNode("hud"));
  ASSERT_NE(hud, nullptr);
  // Drawn by itself the layer has no outer run to join, so it has to open and end its own.
  hud->draw();
  currentRenderer = nullptr;

  // The hero, "Hi" and the badge, then the layer's three again.
  ASSERT_EQ(renderer.calls.size(), 7u);
  for (const auto& call : renderer.calls) EXPECT_TRUE(call.inRun);
  // One flush for each outermost run. If the end of a nested run flushed as well, the count would
  // be higher.
  EXPECT_EQ(renderer.flushes, 2);
  EXPECT_FALSE(renderer.inRun());
}

// The program's own code may throw from a draw: a node's, or its renderer's.
class ThrowingNode : public Node {
 public:
  // Armed, it throws in the middle of its parent's walk; disarmed, it draws as a plain Node and
  // lets the same tree be drawn whole.
  void draw() override {
    if (armed) throw std::runtime_error("a node's draw");
    Node::draw();
  }
  bool armed = true;
};

class ThrowingRenderer : public test::RecordingRenderer {
 public:
  void draw(Mesh* mesh, const Mat4& matrix, const Mat3& texMatrix, const Color& color,
            Texture2D* texture) override {
    // An untextured draw passes a null texture, which would equal an unset font, so the first test
    // keeps it from throwing. The throw comes before the call is recorded.
    if (texture && texture == font) throw std::runtime_error("a glyph's draw");
    RecordingRenderer::draw(mesh, matrix, texMatrix, color, texture);
  }
  const Texture2D* font = nullptr;
};

// However a frame ends, its runs end with it (a held sprite would otherwise
// wait for an endDraws that is never the outermost again), the walk lets go
// of its nodes, and the next frame is drawn whole.
TEST_F(WorldTest, ADrawThatThrowsEndsTheRunsAroundIt) {
  read(R"({ "sprites" : [ { "type" : "Sprite", "name" : "tiles" },
      { "type" : "Font", "name" : "big" } ],
    "children" : [ { "type" : "Actor", "name" : "hero", "spriteName" : "tiles" },
      { "type" : "Layer", "name" : "hud", "children" : [
        { "type" : "Text", "name" : "title", "fontName" : "big", "s" : "Hi" } ] } ] })");
  Node* hud = world.findNode("hud");
  ASSERT_NE(hud, nullptr);
  auto* thrower = new ThrowingNode;
  // Placed in the layer, behind the title, so the exception has to pass through both the layer's
  // run and the world's.
  hud->addChild(thrower);
  ThrowingRenderer renderer;
  currentRenderer = &renderer;
  EXPECT_THROW(world.draw(), std::runtime_error);
  EXPECT_FALSE(renderer.inRun());
  // The same throw with the layer's run as the outermost one.
  EXPECT_THROW(hud->draw(), std::runtime_error);
  EXPECT_FALSE(renderer.inRun());
  thrower->armed = false;
  // Now the throw comes from inside the string's own run, the innermost of the nested ones.
  renderer.font = dynamic_cast<Text*>(world.findNode("title"))->font;
  EXPECT_THROW(world.draw(), std::runtime_error);
  EXPECT_FALSE(renderer.inRun());
  // One flush for each of the three broken frames: ending a run on the way out of an exception
  // still flushes what it held.
  EXPECT_EQ(renderer.flushes, 3);

  renderer.font = nullptr;
  // Only the calls are cleared. The flush count runs on, so the whole frame below brings it to 4.
  renderer.calls.clear();
  world.draw();
  // The hero and the two glyphs of "Hi", in one run.
  EXPECT_EQ(renderer.calls.size(), 3u);
  EXPECT_EQ(renderer.flushes, 4);
  EXPECT_FALSE(renderer.inRun());
  // Nothing is left pinned by the walks that were cut short: a node on
  // their path may go at once.
  world.removeChild(hud);
  delete hud;
  currentRenderer = nullptr;
}

class WorldSoundTest : public WorldTest {
 protected:
  // The base goes first to set the bank. The player is installed before a test can read sounds,
  // since initSound after that ends the process.
  void SetUp() override {
    WorldTest::SetUp();
    world.initSound(&player);
  }
};

TEST_F(WorldSoundTest, PlaysOnTheFirstFreeOfEightSourcesAndDropsTheNinth) {
  read(scene);
  EXPECT_TRUE(world.sources.empty()) << "sources come with the first playSound";
  // Nothing finishes by itself on this player, so eight calls take the eight sources and the ninth
  // finds none free.
  for (int i = 0; i < 9; ++i) world.playSound("beep", 0.5);
  ASSERT_EQ(world.sources.size(), 8u);
  EXPECT_EQ(player.playing.size(), 8u);
  int plays = 0;
  // The comparison adds 1 for a line that reports a play and 0 for others.
  for (const std::string& line : player.log) plays += line.find("played on") != std::string::npos;
  EXPECT_EQ(plays, 8);

  // Freeing the fourth source makes it the only free one, so the next play has to land on it.
  player.stopSource(static_cast<unsigned>(world.sources[3]->handle));
  world.playSound("beep", 1);
  EXPECT_EQ(world.findSound("beep")->source, world.sources[3]);
  const std::size_t logged = player.log.size();
  world.playSound("unknown", 1);
  EXPECT_EQ(player.log.size(), logged) << "an unknown name plays nothing";
}

TEST_F(WorldTest, InitSoundReplacesSourcesMadeOnTheStubPlayer) {
  // Even a name that matches no sound makes the eight sources, here on the world's stub player. No
  // sound has been read, so initSound is still allowed.
  world.playSound("nothing", 1);
  ASSERT_EQ(world.sources.size(), 8u);
  world.initSound(&player);
  ASSERT_EQ(world.sources.size(), 8u);
  // The new sources are made at once, not at the next playSound, and none may still point at the
  // stub player.
  for (const Source* source : world.sources) EXPECT_EQ(source->player, &player);
  EXPECT_EQ(world.player, &player);
  read(scene);
  world.playSound("beep", 1);
  EXPECT_EQ(player.playing.size(), 1u);
}

TEST(WorldLifetimeTest, ReleasesSoundsAndSourcesBeforeItsPlayer) {
  RecordingPlayer player;
  {
    RecordingBank bank;
    World world;
    world.bank = &bank;
    world.initSound(&player);
    world.deserialize(scene);
    world.playSound("beep", 1);
    // Drops the lines of setting up and playing, so that the log holds only the teardown: 1 sound,
    // 8 sources and 1 context, ten lines.
    player.log.clear();
  }
  EXPECT_EQ(player.liveHandles(), 0);
  ASSERT_EQ(player.log.size(), 10u);
  // Searching backwards from position 0 can match only at the start, so a result of 0 means the
  // line begins with these words.
  EXPECT_EQ(player.log.front().rfind("sound destroyed", 0), 0u);
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(player.log[i].rfind("source destroyed", 0), 0u) << i;
  EXPECT_EQ(player.log.back().rfind("context destroyed", 0), 0u);

  // The world's own stub player, likewise, and the current context goes with it.
  testing::internal::CaptureStdout();
  {
    RecordingBank bank;
    World world;
    world.bank = &bank;
    world.deserialize(scene);
    world.playSound("beep", 1);
  }
  const std::string out = testing::internal::GetCapturedStdout();
  // A text that is missing gives npos, the largest value. A missing sound line fails the first
  // comparison and a missing source line the second, but a missing context line would pass both,
  // hence its own check.
  const std::size_t sound = out.find("Stub Player sound destroyed");
  const std::size_t source = out.find("Stub Player source destroyed");
  const std::size_t context = out.find("Stub Player context destroyed");
  EXPECT_LT(sound, source);
  EXPECT_LT(source, context);
  EXPECT_NE(context, std::string::npos);
  EXPECT_EQ(currentContext, nullptr);
}

// A world made on the program's player never makes the stub one: nothing of
// the stub's is printed, and the program's player serves every sound.
TEST(WorldLifetimeTest, AWorldMadeOnAPlayerIsQuietAndUsesIt) {
  RecordingPlayer player;
  testing::internal::CaptureStdout();
  {
    RecordingBank bank;
    // Given a player at construction, the world counts as initialised for sound and its context is
    // current straight away, with no call to initSound.
    World world(&player);
    world.bank = &bank;
    EXPECT_TRUE(world.soundInitialised);
    EXPECT_EQ(currentContext, world.context);
    // The scene's text "lost" names an unknown font, and this too has to pass without output for
    // the check below to hold.
    world.deserialize(scene);
    world.playSound("beep", 1);
    EXPECT_EQ(player.playing.size(), 1u);
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(player.liveHandles(), 0);
}

// The constructor's player counts as the first one, so a single initSound already stops, even with
// a different player.
TEST(WorldStopTest, AWorldMadeOnAPlayerTakesNoSecondOne) {
  RecordingPlayer player, other;
  EXPECT_EXIT(
      {
        World world(&player);
        world.initSound(&other);
      },
      testing::ExitedWithCode(1), "Sound intted for world twice");
}

// Worlds nested deeper than reading keeps on the stack have their children
// read after their own readNode returned: they still find their own nodes.
TEST(NestedWorldTest, DeeplyNestedWorldsFindTheirOwnNodes) {
  // The outer world is the first level, so a depth of 3 puts two plain nodes between it and
  // "inner". The larger depths go past what reading keeps on the stack.
  for (const int depth : {3, 200, 5000}) {
    SCOPED_TRACE(depth);
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({ "children" : [ )";
    text += R"({ "type" : "World", "name" : "inner", "children" : [
      { "name" : "a" }, { "type" : "World", "name" : "innermost", "children" : [
        { "name" : "b", "children" : [ { "name" : "c" } ] } ] } ] })";
    for (int i = 0; i < depth; ++i) text += " ] }";
    World outer;
    outer.deserialize(text);
    // The cast is unchecked but leaves a null pointer null, so a failed lookup is still caught by
    // the assertion that follows.
    auto* inner = static_cast<World*>(outer.findNode("inner"));
    ASSERT_NE(inner, nullptr);
    EXPECT_NE(inner->findNode("a"), nullptr);
    // "c" lies inside the innermost world, so it is found from there and from each world around
    // it, while "a", a sibling of that world, is not found from inside it.
    EXPECT_NE(inner->findNode("c"), nullptr);
    auto* innermost = static_cast<World*>(inner->findNode("innermost"));
    ASSERT_NE(innermost, nullptr);
    EXPECT_EQ(innermost->findNode("a"), nullptr) << "not its own";
    EXPECT_NE(innermost->findNode("c"), nullptr);
  }
}

}  // namespace
}  // namespace qel
