/*
 * Checks how a sprite is written to and read from text, and how its pixel size and its counts of
 * columns and rows turn a frame number into two matrices: one places the frame, the other picks
 * its cell of the texture. No OpenGL context is needed, because setGrid assigns the sizes by hand.
 * The matrix tests flatten their results with elements and compare them exactly, without a
 * tolerance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "qel/sprites/Sprite.h"

namespace qel {
namespace {

// A texture size but no OpenGL object: frames only need the size.
void setGrid(Sprite& sprite, int width, int height, int columns, int rows) {
  sprite.width = width;
  sprite.height = height;
  sprite.numberOfColumns = columns;
  sprite.numberOfRows = rows;
}

// Keeps the order in which the matrix stores its elements, column by column, so the translation
// sits at 12 and 13 here and at 6 and 7 in the Mat3 overload.
std::vector<double> elements(const Mat4& m) {
  return {std::begin(m.m), std::end(m.m)};
}
std::vector<double> elements(const Mat3& m) {
  return {std::begin(m.m), std::end(m.m)};
}

TEST(SpriteTest, DescriptionListsItsOwnPropertiesOnly) {
  Sprite sprite;
  sprite.name = "hero";
  sprite.file = "hero.png";
  sprite.numberOfColumns = 4;
  sprite.flipRows = true;
  const std::string text = sprite.serialize("");
  std::vector<std::string::size_type> at;
  for (const char* key : {"\"type\" : \"Sprite\"", "\"name\" : \"hero\"", "\"file\" : \"hero.png\"",
                          "\"numberOfRows\" : 1", "\"numberOfColumns\" : 4", "\"center\" : 0",
                          "\"flipRows\" : 1", "\"polygon\" : {"}) {
    at.push_back(text.find(key));
    EXPECT_NE(at.back(), std::string::npos) << key << " missing from\n" << text;
  }
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << text;
  // The quotes count: the sprite's own file key is in double quotes and must appear, so only the
  // single-quoted spelling can be required to be absent.
  for (const char* absent : {"unit", "mipmaps", "'file'"})
    EXPECT_EQ(text.find(absent), std::string::npos) << absent << " in\n" << text;

  Sprite read;
  read.deserialize(text);
  EXPECT_EQ(read.serialize(""), text);
}

TEST(SpriteTest, ReadingTakesTheTableAndIgnoresTextureKeys) {
  Sprite sprite;
  sprite.deserialize(
      "{ \"name\" : \"coins\", \"file\" : \"coins.png\", \"numberOfRows\" : 2, "
      "\"numberOfColumns\" : 8, \"center\" : 1, \"flipRows\" : 1, 'unit' : 3, 'mipmaps' : 1, "
      "\"polygon\" : { \"vertices\" : [ [ 0, 0 ], [ 4, 0 ], [ 4, 4 ] ] } }");
  EXPECT_EQ(sprite.name, "coins");
  EXPECT_EQ(sprite.file.get(), "coins.png");
  EXPECT_EQ(sprite.numberOfRows, 2);
  EXPECT_EQ(sprite.numberOfColumns, 8);
  EXPECT_TRUE(sprite.center);
  EXPECT_TRUE(sprite.flipRows);
  EXPECT_EQ(sprite.polygon.size(), 3);
  EXPECT_EQ(sprite.unit, 0);
  EXPECT_FALSE(sprite.mipmaps);
  // Sprite has a file member of its own that hides the one in Texture2D; the qualified name
  // reaches the hidden one, which must not receive coins.png.
  EXPECT_EQ(sprite.Texture2D::file, "");
}

TEST(SpriteTest, FrameMatrixScalesTheUnitSquareOntoOneFrame) {
  struct Case {
    int width, height;
    bool center;
    std::vector<double> expected;
  };
  // Each size is the truncated frame size times the scale: 256 / 4 * 2 = 128. Centring moves the
  // origin back by half of that: 10 - 64 = -54 and 20 - 64 = -44.
  const Case cases[] = {
      // 256 x 128 in 4 x 2 frames of 64 x 64, at (10, 20), twice the size.
      {256, 128, false, {128, 0, 0, 0, 0, 128, 0, 0, 0, 0, 1, 0, 10, 20, 0, 1}},
      {256, 128, true, {128, 0, 0, 0, 0, 128, 0, 0, 0, 0, 1, 0, -54, -44, 0, 1}},
      // Leftover pixels are never shown: 259 / 4 and 131 / 2 are truncated.
      {259, 131, false, {128, 0, 0, 0, 0, 130, 0, 0, 0, 0, 1, 0, 10, 20, 0, 1}},
  };
  for (const Case& c : cases) {
    Sprite sprite;
    setGrid(sprite, c.width, c.height, 4, 2);
    sprite.center = c.center;
    EXPECT_EQ(elements(sprite.frameMatrix(10, 20, 2)), c.expected)
        << c.width << " x " << c.height << (c.center ? " centred" : "");
  }
}

TEST(SpriteTest, FrameTexMatrixSelectsTheCellWrappingAndFlipping) {
  struct Case {
    int frame;
    bool flipRows;
    double column, row;  // of the selected cell, 4 columns by 2 rows
  };
  // The column is the frame modulo 4, wrapped into 0..3; the row is the frame divided by 4,
  // truncated towards zero, then wrapped modulo 2. So -1 gives column 3 but row 0, not the last
  // cell, and -5 gives column 3 and row 1. Flipping mirrors the row afterwards: frame 5 goes from
  // row 1 to row 0.
  const Case cases[] = {
      {0, false, 0, 0},  {5, false, 1, 1}, {5, true, 1, 0},   {9, false, 1, 0},  {9, true, 1, 1},
      {-1, false, 3, 0}, {-1, true, 3, 1}, {-5, false, 3, 1}, {-8, false, 0, 0}, {7, true, 3, 0},
  };
  for (const Case& c : cases) {
    Sprite sprite;
    setGrid(sprite, 256, 128, 4, 2);
    sprite.flipRows = c.flipRows;
    EXPECT_EQ(elements(sprite.frameTexMatrix(c.frame)),
              (std::vector<double>{0.25, 0, 0, 0, 0.5, 0, c.column / 4, c.row / 2, 1}))
        << "frame " << c.frame << (c.flipRows ? " flipped" : "");
  }
}

// Counts near the int limit select their cell without overflowing (the
// sanitizer build stops on an overflow).
TEST(SpriteTest, FrameTexMatrixTakesCountsUpToTheIntLimit) {
  // Adding the count to a remainder to make it positive could overflow here, as in 5 + INT_MAX.
  // INT_MIN modulo INT_MAX leaves -1, hence row INT_MAX - 1.
  const struct {
    int columns, rows, frame;
    double column, row;
  } cases[] = {
      {INT_MAX, 1, 5, 5, 0},
      {INT_MAX, 1, -1, INT_MAX - 1, 0},
      {1, INT_MAX, 5, 0, 5},
      {1, INT_MAX, INT_MIN, 0, INT_MAX - 1},
      {INT_MAX, INT_MAX, INT_MAX, 0, 1},
  };
  for (const auto& c : cases) {
    Sprite sprite;
    setGrid(sprite, 256, 128, c.columns, c.rows);
    const std::vector<double> cell = elements(sprite.frameTexMatrix(c.frame));
    EXPECT_EQ(cell[6], c.column / c.columns) << c.columns << " x " << c.rows << " " << c.frame;
    EXPECT_EQ(cell[7], c.row / c.rows) << c.columns << " x " << c.rows << " " << c.frame;
  }
}

TEST(SpriteTest, CountsBelowOneGiveNoFramesAndOneWarning) {
  const std::pair<int, int> counts[] = {{0, 2}, {4, 0}, {-4, 2}, {4, -2}};
  for (const auto& [columns, rows] : counts) {
    // Each pair needs a new sprite, since the warning is expected once per sprite however many of
    // its frame methods are called.
    Sprite sprite;
    setGrid(sprite, 256, 128, columns, rows);
    sprite.name = "broken";
    testing::internal::CaptureStdout();
    const Mat4 placed = sprite.frameMatrix(10, 20, 2);
    const Mat3 cell = sprite.frameTexMatrix(5);
    EXPECT_FALSE(sprite.hasFrames());
    const std::string printed = testing::internal::GetCapturedStdout();
    // A frame of no size: the unit square collapses onto the point.
    EXPECT_EQ(elements(placed),
              (std::vector<double>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 10, 20, 0, 1}));
    for (double e : elements(cell)) EXPECT_TRUE(std::isfinite(e));
    EXPECT_EQ(printed, "WARNING: Sprite 'broken' has numberOfColumns " + std::to_string(columns) +
                           " and numberOfRows " + std::to_string(rows) +
                           ": it has no frames and draws nothing.\n");
  }
}

}  // namespace
}  // namespace qel
