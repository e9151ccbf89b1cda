#include <random>
#include <vector>

#include "helpers/GLDrawTest.h"
#include "qel/sprites/Font.h"

namespace qel {
namespace {

using test::GLDrawTest;

// A font of four solid 8 x 16 glyphs, 'A' red, 'B' green, 'C' blue, 'D'
// white, each advancing by 8, lines 16 apart: drawn at scale 1, every glyph
// covers exactly its cell.
class FontDrawTest : public GLDrawTest {
 protected:
  void SetUp() override {
    GLDrawTest::SetUp();
    fillCells(font, 4, 1, 8, 16);
    font.numberOfColumns = 4;
    font.numberOfRows = 1;
    font.baseChar = 'A';
    font.widths = {8, 8, 8, 8};
    font.lineHeight = 16;
  }

  Font font;
};

TEST_P(FontDrawTest, TwoLineStringsLandWhereTheirJustificationSays) {
  const struct {
    const char* justification;
    double x;
    std::string firstLine, secondLine;
  } cases[] = {
      // "AB" is 16 wide, "C" 8: centred on 32, and ending at 50.
      {"center", 32, spans({{24, 32, 'R'}, {32, 40, 'G'}}), spans({{28, 36, 'B'}})},
      {"right", 50, spans({{34, 42, 'R'}, {42, 50, 'G'}}), spans({{42, 50, 'B'}})},
      {"left", 5, spans({{5, 13, 'R'}, {13, 21, 'G'}}), spans({{5, 13, 'B'}})},
  };
  for (const auto& c : cases) {
    glClear(GL_COLOR_BUFFER_BIT);
    font.drawString(Mat4(), Color(1, 1, 1, 1), "AB\nC", c.justification, c.x, 30, 1);
    // The first line covers rows 30 to 45, the second 14 to 29.
    for (int y : {30, 38, 45}) EXPECT_EQ(row(y), c.firstLine) << c.justification << " row " << y;
    for (int y : {14, 22, 29}) EXPECT_EQ(row(y), c.secondLine) << c.justification << " row " << y;
    EXPECT_EQ(row(46), spans({})) << c.justification;
    EXPECT_EQ(row(13), spans({})) << c.justification;
  }
}

TEST_P(FontDrawTest, ScaleAndMatrixMoveTheWholeString) {
  font.drawString(translation({4, 2, 0}), Color(1, 1, 1, 1), "DA", "left", 6, 10, 2);
  // Glyphs 16 x 32 from (10, 12): 'D' then 'A', 16 apart. Magnified, each
  // glyph's edge columns blend with the neighbouring cells.
  for (int y : {12, 43}) {
    const std::string drawn = row(y);
    EXPECT_EQ(drawn.substr(0, 10), std::string(10, '.')) << y;
    EXPECT_EQ(drawn.substr(11, 14), std::string(14, 'W')) << y;
    EXPECT_EQ(drawn.substr(27, 14), std::string(14, 'R')) << y;
    EXPECT_EQ(drawn.substr(42), std::string(size - 42, '.')) << y;
  }
  EXPECT_EQ(row(11), spans({}));
  EXPECT_EQ(row(44), spans({}));
}

// The renderer may keep its program bound from glyph to glyph, but not past
// the string: a draw of the program's own must find the state it left.
TEST_P(FontDrawTest, StringLeavesNoProgramOrAttributeEnabled) {
  font.drawString(Mat4(), Color(1, 1, 1, 1), "ABCD\nDCBA", "left", 0, 40, 1);
  GLint program = -1;
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  EXPECT_EQ(program, 0);
  GLint enabled = -1;
  for (GLuint attribute = 0; attribute < 4; ++attribute) {
    glGetVertexAttribiv(attribute, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    EXPECT_EQ(enabled, GL_FALSE) << "attribute " << attribute;
  }
}

// A sheet drawn without anti-aliasing: every texel white or clear, at
// random. With whole advances the string keeps exactly those two levels
// wherever its anchor falls; fractional pens would blend a third of them.
TEST_P(FontDrawTest, APixelFontDrawnUnscaledKeepsTheSheetsTwoAlphaLevels) {
  std::mt19937 random(5);
  std::vector<unsigned char> pixels;
  int ink = 0;
  for (int i = 0; i < 4 * 8 * 16; ++i) {
    const unsigned char level = random() % 2 ? 255 : 0;
    ink += level != 0;
    pixels.insert(pixels.end(), {level, level, level, level});
  }
  font.initWithData(pixels.data(), 32, 16, 32);
  font.lefts = {0.4, 0.4, 0.4, 0.4};
  // clang-format off
  const struct { double x, y; const char* justification; } anchors[] = {
      {5.3, 20.6, "left"},
      {40.5, 3.5, "center"},
      {60.45, 30.2, "right"},
  };
  // clang-format on
  for (const auto& a : anchors) {
    glClear(GL_COLOR_BUFFER_BIT);
    font.drawString(Mat4(), Color(1, 1, 1, 1), "ABCD", a.justification, a.x, a.y, 1);
    int drawnInk = 0, other = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const int alpha = gl.pixel(x, y).a;
        drawnInk += alpha == 255;
        other += alpha != 255 && alpha != 0;
      }
    EXPECT_EQ(other, 0) << a.justification << ": pixels between the two levels";
    EXPECT_EQ(drawnInk, ink) << a.justification;
  }
}

INSTANTIATE_TEST_SUITE_P(Renderers, FontDrawTest, testing::ValuesIn(test::rendererKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qel
