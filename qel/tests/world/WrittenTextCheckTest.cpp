// What the engine writes passes the check of description text: a finding in
// a world saved by the engine would send a designer hunting for a fault that
// is not there.
#include <gtest/gtest.h>

#include <string>

#include "WorldDoubles.h"
#include "qel/parse/Checker.h"
#include "qel/sprites/Polygon.h"
#include "qel/sprites/Text.h"
#include "qel/sprites/World.h"

namespace qel {
namespace {

// Every kind of node and resource, with strings that need escapes and
// brackets, separators and quotes inside them.
const char* const kWorld = R"({
  "type" : "World", "name" : "w \"1\", [x]",
  "sprites" : [
    { "type" : "Sprite", "name" : "hero", "file" : "it's {a} \\ b.png", "numberOfColumns" : 4,
      "center" : 1, "polygon" : { "vertices" : [ [ 0, 0 ], [ 1, 0 ], [ 0, 1 ] ] } },
    { "type" : "Font", "name" : "sans", "file" : "fonts/sans.png", "numberOfRows" : 6,
      "numberOfColumns" : 16, "flipRows" : 1, 'baseChar' : '\'', "lineHeight" : 72,
      "widths" : [ 10, 12 ], "lefts" : [ 1, 2 ] }
  ],
  "sounds" : [ { "type" : "Sound", "name" : "chime", 'file' : 'a:b, "c".wav' } ],
  "children" : [
    { "type" : "Layer", "name" : "ui", "color" : [ 1, 0.5, 0, 1 ], "children" : [
      { "type" : "Button", "name" : "ok", "spriteName" : "hero", "baseFrame" : 2,
        "position" : [ 1.5, -2 ] },
      { "type" : "Text", "name" : "t", "fontName" : "sans", "s" : "line\none 'q' \"d\" }{",
        "justification" : "center", "k" : 0.5 },
      { "type" : "Integer", "name" : "n", "fontName" : "sans", "s" : "12" } ] },
    { "type" : "Actor", "name" : "a", "spriteName" : "hero", "frame" : 3,
      "matrix" : [ 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 0, 1 ] },
    { "type" : "Polygon", "name" : "p", "vertices" : [ [ 0, 0 ], [ 4, 0 ], [ 0, 4 ] ] },
    { "type" : "Node", "visible" : 0, "children" : [ { "type" : "Node" } ] }
  ]
})";

TEST(WrittenTextCheckTest, AWorldTheEngineWritesHasNoFinding) {
  test::RecordingBank bank;
  World world;
  world.bank = &bank;
  world.deserialize(kWorld);
  ASSERT_EQ(world.children.size(), 4u);
  ASSERT_EQ(world.sprites.size(), 2u);
  ASSERT_EQ(world.sounds.size(), 1u);

  const std::string written = world.serialize("");
  EXPECT_TRUE(parse::Checker::check(written).empty()) << written;
  // Nested in a list, as the engine writes nodes inside others.
  const std::string nested =
      "[\n" + world.serialize("  ") + ",\n  " + world.serialize("  ") + "\n]";
  EXPECT_TRUE(parse::Checker::check(nested).empty()) << nested;
}

}  // namespace
}  // namespace qel
