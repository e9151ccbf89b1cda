// A whole world read from a nested folder through a file-system bank and
// drawn on the headless context with both renderers.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "helpers/GLDrawTest.h"
#include "helpers/WaveBytes.h"
#include "qel/image/Bitmap.h"
#include "qel/macbank/ForwardingAsynchronousBank.h"
#include "qel/macbank/MacFileSystemBank.h"
#include "qel/sprites/Font.h"
#include "qel/sprites/Integer.h"
#include "qel/sprites/World.h"
#include "support/PngFile.h"

namespace qel {
namespace {

using test::GLDrawTest;

// Frames 0 to 3 of the sheet are red, green, blue and white (fillCells'
// colours); the font's glyphs from ',' on take the same four colours in turn,
// so ',' is red, '.' blue, '1' green, '2' blue, '3' white and '4' red.
const char* const worldFile = R"({
  "type" : "World",
  "name" : "level",
  "sprites" : [
    { "type" : "Sprite", "name" : "tiles", "file" : "art/tiles.png",
      "numberOfRows" : 2, "numberOfColumns" : 2 },
    { "type" : "Font", "name" : "digits", "file" : "art/digits.png",
      "numberOfRows" : 1, "numberOfColumns" : 16, "lineHeight" : 4, "lineBottom" : 0,
      "widths" : [ 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4 ], 'baseChar' : ',' }
  ],
  "sounds" : [ { "type" : "Sound", "name" : "beep", "file" : "sounds/beep.wav" } ],
  "children" : [
    { "type" : "Actor", "name" : "red", "spriteName" : "tiles", "position" : [ 4, 4 ], "k" : 2 },
    { "type" : "Actor", "name" : "green", "spriteName" : "tiles", "position" : [ 20, 4 ], "k" : 2,
      "frame" : 1 },
    { "type" : "Actor", "name" : "white", "spriteName" : "tiles", "position" : [ 36, 4 ], "k" : 2,
      "frame" : 3 },
    { "type" : "Text", "name" : "label", "fontName" : "digits", "s" : "1.",
      "position" : [ 4, 24 ], "k" : 2 },
    { "type" : "Integer", "name" : "score", "fontName" : "digits", "position" : [ 4, 44 ] },
    { "type" : "Layer", "name" : "hud",
      "matrix" : [ 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 44, 24, 0, 1 ],
      "children" : [ { "type" : "Polygon", "name" : "box", "color" : [ 0, 0, 1, 1 ],
        "vertices" : [ [ 0, 0 ], [ 12, 0 ], [ 12, 12 ], [ 0, 12 ] ] } ] }
  ]
})";

class WorldDrawTest : public GLDrawTest {
 protected:
  void SetUp() override {
    GLDrawTest::SetUp();
    std::string pattern = testing::TempDir() + "qelworld-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    writeSheet("levels/one/art/tiles.png", 2, 2);
    writeSheet("levels/one/art/digits.png", 16, 1);
    const std::vector<unsigned char> wave = test::waveBytes({}, 1000);
    write("levels/one/sounds/beep.wav", std::string(wave.begin(), wave.end()));
    write("levels/one/world.txt", worldFile);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    GLDrawTest::TearDown();
  }

  void write(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path path = dir / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  // A PNG of columns x rows cells of 4 x 4 pixels in fillCells' colours.
  void writeSheet(const std::string& relative, int columns, int rows) const {
    Texture2D cells;
    fillCells(cells, columns, rows, 4, 4);
    Bitmap sheet;
    sheet.initWithData(cells.getPixels(), cells.width, cells.height, 32);
    std::filesystem::create_directories((dir / relative).parent_path());
    ASSERT_TRUE(writePng((dir / relative).c_str(), sheet));
  }

  // Draws the world read from levels/one/world.txt and checks its picture.
  void expectPicture(World& world) {
    int score = 1234;
    dynamic_cast<Integer*>(world.findNode("score"))->value = &score;
    renderer->projection = Mat4();
    world.resize(size, size);
    world.draw();

    // Inner pixels of each frame and glyph, where filtering stays inside its cell.
    const struct {
      int x, y;
      char letter;
    } points[] = {
        {6, 6, 'R'},   {9, 9, 'R'},   {22, 6, 'G'},  {25, 9, 'G'},  {38, 6, 'W'},  {41, 9, 'W'},
        {15, 8, '.'},  {31, 8, '.'},  {47, 8, '.'},  {6, 26, 'G'},  {9, 29, 'G'},  {14, 26, 'B'},
        {17, 29, 'B'}, {21, 28, '.'}, {5, 45, 'G'},  {9, 45, 'R'},  {13, 45, 'B'}, {17, 45, 'W'},
        {21, 45, 'R'}, {25, 45, '.'}, {45, 25, 'B'}, {54, 34, 'B'}, {58, 30, '.'}, {50, 40, '.'},
    };
    for (const auto& p : points)
      EXPECT_EQ(letter(gl.pixel(p.x, p.y)), p.letter) << "at " << p.x << ", " << p.y;
  }

  std::filesystem::path dir;
  MacFileSystemBank bank;
};

TEST_P(WorldDrawTest, ReadsLinksAndDrawsTheWholeWorld) {
  World world;
  world.bank = &bank;
  // Images are found like the file and its sounds: at basePath + the
  // reading's directory + name.
  bank.basePath = dir.string() + "/";
  world.initialize("levels/one/world.txt");
  EXPECT_EQ(bank.currentDirectory, "") << "the reading's directory is put back";
  ASSERT_NE(world.findSound("beep"), nullptr);
  auto* digits = dynamic_cast<Font*>(world.findSprite("digits"));
  ASSERT_NE(digits, nullptr);
  EXPECT_EQ(digits->width, 64);
  EXPECT_EQ(dynamic_cast<Actor*>(world.findNode("white"))->sprite, world.findSprite("tiles"));
  EXPECT_EQ(dynamic_cast<Text*>(world.findNode("label"))->font, digits);
  expectPicture(world);
}

// One piece per loadNext: the file, then the two sheets and the sound it
// named, each found in the file's folder although the reading has ended.
TEST_P(WorldDrawTest, ReadThroughTheAsynchronousBankDrawsTheSamePicture) {
  ForwardingAsynchronousBank async(&bank);
  World world;
  world.bank = &async;
  world.initialize((dir / "levels/one/world.txt").c_str());
  EXPECT_EQ(world.findSprite("tiles"), nullptr) << "nothing is read before the first loadNext";
  int pieces = 1;
  while (!async.loadNext()) ++pieces;
  EXPECT_EQ(pieces, 4);
  EXPECT_EQ(bank.currentDirectory, "");
  expectPicture(world);
}

INSTANTIATE_TEST_SUITE_P(Renderers, WorldDrawTest, testing::ValuesIn(test::rendererKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qel
