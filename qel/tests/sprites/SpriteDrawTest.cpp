#include "helpers/GLDrawTest.h"
#include "qel/sprites/Sprite.h"

namespace qel {
namespace {

using test::GLDrawTest;

class SpriteDrawTest : public GLDrawTest {};

// A frame lands where frameMatrix puts it, showing the cell frameTexMatrix
// selects: 2 x 2 cells of 4 x 4 texels (R G bottom, B W top) drawn 16 x 16.
TEST_P(SpriteDrawTest, FrameLandsWhereItsMatricesSay) {
  const struct {
    int frame;
    bool flipRows, center;
    int left, bottom;  // of the drawn frame
    char letter;
  } cases[] = {
      {0, false, false, 20, 30, 'R'},  {1, false, false, 20, 30, 'G'},
      {2, false, false, 20, 30, 'B'},  {3, false, true, 12, 22, 'W'},
      {0, true, false, 20, 30, 'B'},   {3, true, true, 12, 22, 'G'},
      {-1, false, false, 20, 30, 'G'}, {6, true, false, 20, 30, 'R'},
  };
  Sprite sprite;
  fillCells(sprite, 2, 2, 4, 4);
  sprite.numberOfColumns = 2;
  sprite.numberOfRows = 2;
  for (const auto& c : cases) {
    sprite.flipRows = c.flipRows;
    sprite.center = c.center;
    glClear(GL_COLOR_BUFFER_BIT);
    renderer->draw(nullptr, sprite.frameMatrix(20, 30, 4), sprite.frameTexMatrix(c.frame),
                   Color(1, 1, 1, 1), &sprite);
    // Two pixels in from each edge, where filtering stays within the cell.
    const std::string inside = spans({{c.left + 2, c.left + 14, c.letter}});
    const std::string message = "frame " + std::to_string(c.frame) +
                                (c.flipRows ? " flipped" : "") + (c.center ? " centred" : "");
    EXPECT_EQ(row(c.bottom + 2).substr(c.left + 2, 12), inside.substr(c.left + 2, 12)) << message;
    EXPECT_EQ(row(c.bottom + 13).substr(c.left + 2, 12), inside.substr(c.left + 2, 12)) << message;
    EXPECT_EQ(row(c.bottom - 1), spans({})) << message;
    EXPECT_EQ(row(c.bottom + 16), spans({})) << message;
    EXPECT_EQ(gl.pixel(c.left - 1, c.bottom + 8), (GLContext::Rgba{0, 0, 0, 0})) << message;
    EXPECT_EQ(gl.pixel(c.left + 16, c.bottom + 8), (GLContext::Rgba{0, 0, 0, 0})) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(Renderers, SpriteDrawTest, testing::ValuesIn(test::rendererKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qel
