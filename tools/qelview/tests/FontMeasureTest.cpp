// Which fonts of a world qelview measures from their sheets: those whose
// description gave neither widths nor lefts, whatever values it gave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FontMeasure.h"
#include "qel/sprites/Font.h"
#include "qel/sprites/World.h"
#include "support/GLContext.h"

namespace {

// A sheet of one 32 x 32 cell with ink in the columns 4 to 11.
std::vector<unsigned char> oneGlyphSheet() {
  std::vector<unsigned char> pixels(32 * 32 * 4, 0);
  for (int y = 0; y < 32; ++y)
    for (int x = 4; x < 12; ++x) pixels[(y * 32 + x) * 4 + 3] = 255;
  return pixels;
}

TEST(FontMeasureTest, OnlyFontsWithoutDescribedWidthsAndLeftsAreMeasured) {
  qel::GLContext gl{16, 16};
  ASSERT_TRUE(gl.ok()) << "no headless OpenGL context: " << gl.error();
  std::string newFontWidths;
  for (int i = 0; i < 128; ++i) newFontWidths += (i ? ", 32" : "32");
  struct Case {
    std::string entries;
    bool measured;
  };
  // clang-format off
  const std::vector<Case> cases = {
    {"",                                                  true},
    {", 'widths' : [ " + newFontWidths + " ]",            false},  // a new font's values, described
    {", 'lefts' : [ 2 ]",                                 false},
    {", 'widths' : [ 20 ], 'lefts' : [ 2 ]",              false},
  };
  // clang-format on
  const std::vector<unsigned char> sheet = oneGlyphSheet();
  qel::World world;
  std::vector<qel::Font*> fonts;
  std::vector<std::vector<double>> widthsBefore;
  for (const Case& c : cases) {
    auto* font = new qel::Font;
    font->deserialize("{ 'numberOfColumns' : 1, 'numberOfRows' : 1" + c.entries + " }");
    font->initWithData(sheet.data(), 32, 32, 32);
    world.addSprite(font);
    fonts.push_back(font);
    widthsBefore.push_back(font->widths);
  }
  measureUndescribedFonts(world);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const bool measured = fonts[i]->widths != widthsBefore[i];
    EXPECT_EQ(measured, cases[i].measured) << "entries:" << cases[i].entries.substr(0, 40);
  }
}

}  // namespace
