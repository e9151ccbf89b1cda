/*
 * Draws strings with a font through a renderer that records calls instead of painting, and
 * compares where each glyph lands, exactly and without OpenGL. The layout fixture points the
 * global currentRenderer at its own recorder for the length of a test, and its draw helper turns
 * the recorded matrices into positions. The other tests work on plain Font objects: metrics,
 * outlines of text, widths measured from small synthetic bitmaps, and the written form read back
 * in. Warnings go to stdout, so tests capture it and compare the complete text, which makes
 * wording and repetition part of what is checked.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "helpers/RecordingRenderer.h"
#include "qel/image/Bitmap.h"
#include "qel/math/MatrixBuilders.h"
#include "qel/sprites/Font.h"

namespace qel {
namespace {

using test::RecordingRenderer;

// Where each glyph drawString hands to the renderer lands: its cell's
// lower-left corner.
struct Placed {
  double x, y;
  // Exact comparison of doubles, with no tolerance: test positions should be values that binary
  // floating point holds exactly, such as whole numbers.
  bool operator==(const Placed&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Placed; without it a failed comparison would print raw bytes.
void PrintTo(const Placed& p, std::ostream* out) {
  *out << "(" << p.x << ", " << p.y << ")";
}

class FontLayoutTest : public testing::Test {
 protected:
  void SetUp() override { currentRenderer = &renderer; }
  // The global would otherwise keep pointing at a member of a fixture that is about to be
  // destroyed.
  void TearDown() override { currentRenderer = nullptr; }

  // Lays text out under the identity matrix in opaque white. The record is emptied first, so the
  // result holds this call's glyphs alone, in drawing order, and a test can call it repeatedly.
  std::vector<Placed> draw(const char* text, const std::string& justification = "left",
                           double x = 0, double y = 0, double scale = 1) {
    renderer.calls.clear();
    font.drawString(Mat4(), Color(1, 1, 1, 1), text, justification, x, y, scale);
    std::vector<Placed> placed;
    // Elements 12 and 13 of a column-major 4 x 4 matrix are its x and y translation.
    for (const auto& call : renderer.calls) placed.push_back({call.matrix[12], call.matrix[13]});
    return placed;
  }

  RecordingRenderer renderer;
  Font font;
};

TEST(FontTest, MetricsComeFromWidthsSpacingAndScale) {
  Font font;
  EXPECT_EQ(font.type, "Font");
  EXPECT_EQ(font.widths, std::vector<double>(128, 32));
  EXPECT_EQ(font.charWidth(65), 32);
  EXPECT_EQ(font.charLeft(65), 0);

  // Widths are indexed from the first character, here ' ', not by character code. Spacing is added
  // before scaling, so 'A' advances (10 + 3) * 2 = 26. A left offset is scaled but gets no
  // spacing: 3 * 2 = 6.
  font.widths['A' - ' '] = 10;
  font.spacing = 3;
  font.widthScale = 2;
  font.lefts = {1, 2, 3};
  EXPECT_EQ(font.charWidth('A'), 26);
  EXPECT_EQ(font.charLeft(' ' + 2), 6);
  EXPECT_EQ(font.charLeft(' ' + 3), 0);  // no left offset: 0, silently
  EXPECT_EQ(font.charLeft(' ' - 1), 0);
}

TEST_F(FontLayoutTest, GlyphsAdvanceByTheirScaledWidths) {
  font.widths['A' - ' '] = 10;
  font.spacing = 3;
  font.widthScale = 2;
  // The advance is 26, so the second glyph starts at 5 + 26 = 31. At scale 2 the advance doubles
  // to 52 while the starting point stays as given: 5 + 52 = 57.
  EXPECT_EQ(draw("AA", "left", 5, 7), (std::vector<Placed>{{5, 7}, {31, 7}}));
  EXPECT_EQ(draw("AA", "left", 5, 7, 2), (std::vector<Placed>{{5, 7}, {57, 7}}));
}

TEST_F(FontLayoutTest, EachGlyphIsItsFrameLessItsLeftOffsetUnderTheMatrix) {
  font.numberOfColumns = 16;
  font.numberOfRows = 8;
  font.width = 512;
  font.height = 256;
  font.lefts.assign(128, 0);
  font.lefts['a' - ' '] = 4;
  // This test calls drawString itself to pass a matrix and a tint, so it must empty the record as
  // the draw helper would.
  renderer.calls.clear();
  // The first three components differ from each other, so swapped channels would show in the
  // checks below.
  const Color tint(0.5, 0.25, 1, 1);
  font.drawString(translation({100, 50, 0}), tint, "a", "left", 10, 20, 2);
  ASSERT_EQ(renderer.calls.size(), 1u);
  const auto& call = renderer.calls[0];
  // A 32 x 32 frame at twice its size, moved left by the scaled offset.
  EXPECT_EQ(call.matrix[0], 64);
  EXPECT_EQ(call.matrix[5], 64);
  // The frame's left offset of 4 is doubled by the scale to 8, and the matrix's translation is
  // added unscaled.
  EXPECT_EQ(call.matrix[12], 100 + 10 - 8);
  EXPECT_EQ(call.matrix[13], 50 + 20);
  // 'a' is glyph 65: column 1 of row 4.
  EXPECT_EQ(call.texMatrix[6], 1.0 / 16);
  EXPECT_EQ(call.texMatrix[7], 4.0 / 8);
  EXPECT_EQ(call.texture, &font);
  EXPECT_EQ(call.color.b, 1);
  EXPECT_EQ(call.color.g, 0.25);
}

TEST_F(FontLayoutTest, JustificationPlacesEachLineAgainstTheAnchor) {
  font.widths.assign(128, 25);  // four glyphs: an advance of 100
  const struct {
    const char* justification;
    double firstX;
  } cases[] = {{"right", 100}, {"center", 150}, {"left", 200},
               {"", 200},      {"Center", 200}, {"justify", 200}};
  for (const auto& c : cases) {
    // An advance of 100 starts at 200 - 100 for right and at 200 - 50 for center. The names are
    // case-sensitive, and an unknown or empty one falls back to left.
    const auto placed = draw("abcd", c.justification, 200, 10);
    ASSERT_EQ(placed.size(), 4u) << c.justification;
    EXPECT_EQ(placed.front(), (Placed{c.firstX, 10})) << c.justification;
    EXPECT_EQ(placed.back(), (Placed{c.firstX + 75, 10})) << c.justification;
  }
}

TEST_F(FontLayoutTest, LineFeedsAndCarriageReturnsEachEndALine) {
  const struct {
    const char* text;
    std::vector<Placed> placed;
  } cases[] = {
      {"a\nb", {{0, 0}, {0, -32}}},
      {"a\rb", {{0, 0}, {0, -32}}},
      {"a\r\nb", {{0, 0}, {0, -64}}},  // an empty line between the two breaks
      {"a\n", {{0, 0}}},
      {"\n\nb", {{0, 0 - 64}}},
      {"", {}},
      {"ab\ncd", {{0, 0}, {32, 0}, {0, -32}, {32, -32}}},
  };
  // PrintToString escapes the line breaks, so a failure message shows which text it was.
  for (const auto& c : cases) EXPECT_EQ(draw(c.text), c.placed) << testing::PrintToString(c.text);
  // The line height is scaled along with the glyphs: 20 * 3 = 60 down for the second line.
  font.lineHeight = 20;
  EXPECT_EQ(draw("a\nb", "left", 0, 0, 3), (std::vector<Placed>{{0, 0}, {0, -60}}));
}

TEST_F(FontLayoutTest, CharacterWithoutAGlyphWarnsOnceAndTakesNoRoom) {
  // With 95 widths the valid indexes are 0 to 94. Byte 31 falls at -1, 127 at 95 and 200 at 168,
  // all outside.
  font.widths.assign(95, 10);  // ' ' to '~'
  // An array built from single characters gets no terminator of its own, hence the final 0.
  const char text[] = {'a', 31, '\x7f', 'b', 31, '\xc8', 'c', 0};
  // The capture spans two draws and one measurement, and 31 occurs twice in the text, so any
  // repeated warning would appear in the output.
  testing::internal::CaptureStdout();
  const auto placed = draw(text);
  const auto bounds = font.stringBounds(text, "left", 1);
  draw(text);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(placed, (std::vector<Placed>{{0, 0}, {10, 0}, {20, 0}}));
  // Vertex 1 is the lower right corner: three known glyphs of 10 each, with nothing added for the
  // unknown ones.
  EXPECT_EQ(bounds->vertices[1].x, 30);
  EXPECT_EQ(printed,
            "WARNING: charWidth: Attempt to access off the edge of widths array: 31\n"
            "WARNING: charWidth: Attempt to access off the edge of widths array: 127\n"
            "WARNING: charWidth: Attempt to access off the edge of widths array: 200\n");

  Font other;  // once per font
  testing::internal::CaptureStdout();
  EXPECT_EQ(other.charWidth(31), 0);
  // Where char is signed this is -56, which must be taken as byte 200; the next call then meets a
  // character already warned about and prints nothing more.
  EXPECT_EQ(other.charWidth('\xc8'), 0);  // the same byte, whether signed or not
  EXPECT_EQ(other.charWidth(0xc8), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "WARNING: charWidth: Attempt to access off the edge of widths array: 31\n"
            "WARNING: charWidth: Attempt to access off the edge of widths array: 200\n");
}

TEST_F(FontLayoutTest, FontWithoutFramesDrawsNothing) {
  font.name = "title";
  font.numberOfRows = 0;
  testing::internal::CaptureStdout();
  EXPECT_EQ(draw("ab"), std::vector<Placed>{});
  // A second draw inside the same capture shows that the warning is not repeated.
  EXPECT_EQ(draw("cd"), std::vector<Placed>{});
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "WARNING: Sprite 'title' has numberOfColumns 1 and numberOfRows 0: it has no frames "
            "and draws "
            "nothing.\n");
}

TEST(FontDeathTest, DrawingWithoutARendererStops) {
  Font font;
  currentRenderer = nullptr;
  // The statement runs in a child process, so its exit does not end the test program; the message
  // is matched against stderr.
  EXPECT_EXIT(font.drawString(Mat4(), Color(1, 1, 1, 1), "a", "left", 0, 0, 1),
              testing::ExitedWithCode(1), "Font::drawString without currentRenderer");
}

TEST(FontTest, StringBoundsSpanEveryLineFromTheLastUpToTheTop) {
  Font font;
  font.widths.assign(128, 10);
  const struct {
    const char* text;
    const char* justification;
    double scale;
    std::vector<Vec2> vertices;
  } cases[] = {
      // Lines of advances 40 and 60.
      {"abcd\nabcdef", "center", 1, {{-30, -32}, {30, -32}, {30, 48}, {-30, 48}}},
      {"abcd\nabcdef", "right", 1, {{-60, -32}, {0, -32}, {0, 48}, {-60, 48}}},
      {"abcd\nabcdef", "left", 2, {{0, -64}, {120, -64}, {120, 96}, {0, 96}}},
      {"a\r\nb", "left", 1, {{0, -64}, {10, -64}, {10, 48}, {0, 48}}},
      {"", "center", 1, {{0, 0}, {0, 0}, {0, 48}, {0, 48}}},
  };
  for (const auto& c : cases) {
    // The widest line sets the width: 60 gives -30 to 30 centered and -60 to 0 right-justified.
    // Each break lowers the bottom by 32 times the scale, while the top stays at 48 times the
    // scale however many lines there are. Corners run counterclockwise from the lower left.
    const auto bounds = font.stringBounds(c.text, c.justification, c.scale);
    EXPECT_EQ(bounds->getDrawType(), Polygon::linesDrawType);
    EXPECT_FALSE(bounds->meshBuilt);
    const auto vertices = bounds->getVertices();
    ASSERT_EQ(vertices.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(vertices[i].x, c.vertices[i].x) << c.text << " " << c.justification << " " << i;
      EXPECT_EQ(vertices[i].y, c.vertices[i].y) << c.text << " " << c.justification << " " << i;
    }
  }
}

// A sheet of 32-bit pixels, bottom row first, whose alpha is set per pixel.
Bitmap sheetOf(int width, int height, bool (*ink)(int x, int y)) {
  // Everything starts at zero, so a pixel without ink is fully transparent. The cast comes before
  // the multiplications to carry them out in size_t rather than int.
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (ink(x, y)) pixels[(static_cast<size_t>(y) * width + x) * 4 + 3] = 255;
  Bitmap sheet;
  sheet.initWithData(pixels.data(), width, height, 32);
  return sheet;
}

TEST(FontTest, GenerateWidthsMeasuresInkPerCell) {
  Font font;
  font.numberOfColumns = 2;
  font.numberOfRows = 1;
  // Cells are 64 / 2 = 32 pixels wide. The width is last inked column minus first, 20 - 5 = 15,
  // not the count of 16. A cell without ink gets half a cell, 16, and left offset 0. The lambda
  // captures nothing, which lets it convert to the function pointer that sheetOf takes.
  font.generateWidths(sheetOf(64, 32, [](int x, int) { return x >= 5 && x <= 20; }));
  EXPECT_EQ(font.widths, (std::vector<double>{15, 16}));
  EXPECT_EQ(font.lefts, (std::vector<double>{5, 0}));
  EXPECT_EQ(font.spacing, 3);
}

TEST(FontTest, GenerateWidthsCountsAColumnAsInkAboveOneOpaquePixel) {
  Font font;
  font.numberOfColumns = 1;
  font.numberOfRows = 2;
  // Bottom cell: column 3 has one opaque pixel (not ink), columns 6 and 9 two.
  // Top cell: a single inked column, 7.
  font.generateWidths(sheetOf(16, 8, [](int x, int y) {
    return y < 4 ? (x == 3 && y == 0) || ((x == 6 || x == 9) && y < 2) : x == 7;
  }));
  // Bottom cell: 9 - 6 = 3, although the columns between hold no ink. Top cell: first and last
  // column coincide, so the width is 0 and only the left offset of 7 tells where the ink is.
  EXPECT_EQ(font.widths, (std::vector<double>{3, 0}));
  EXPECT_EQ(font.lefts, (std::vector<double>{6, 7}));
}

// A sheet exported top-down has its first glyph in the top row: with flipRows
// the widths must follow the glyph numbers, not the bitmap's rows.
TEST(FontTest, GenerateWidthsOrdersByGlyphNumberForTopDownSheets) {
  // Two columns, two rows; the top row (the bitmap's last) holds glyphs 0
  // and 1, inked 2 and 4 pixels wide, the bottom row is empty.
  const auto ink = [](int x, int y) {
    return y >= 8 && ((x >= 1 && x <= 3) || (x >= 9 && x <= 13));
  };
  Font topDown;
  topDown.numberOfColumns = 2;
  topDown.numberOfRows = 2;
  topDown.flipRows = true;
  topDown.generateWidths(sheetOf(16, 16, ink));
  // Glyphs 2 and 3 are the empty cells, each given half of its 8 pixels. The left offsets count
  // from the cell's own edge: column 9 of the sheet is 1 in the second cell.
  EXPECT_EQ(topDown.widths, (std::vector<double>{2, 4, 4, 4}));
  EXPECT_EQ(topDown.lefts, (std::vector<double>{1, 1, 0, 0}));

  Font bottomUp;  // cell order from the bottom, as always
  bottomUp.numberOfColumns = 2;
  bottomUp.numberOfRows = 2;
  bottomUp.generateWidths(sheetOf(16, 16, ink));
  // Without flipRows the same sheet numbers its empty bottom row first, so the measured widths
  // move to glyphs 2 and 3.
  EXPECT_EQ(bottomUp.widths, (std::vector<double>{4, 4, 2, 4}));
}

TEST(FontTest, GenerateWidthsRefusesWhatItCannotMeasure) {
  const Bitmap sheet = sheetOf(8, 8, [](int x, int) { return x == 2 || x == 3; });
  Font font;
  testing::internal::CaptureStdout();
  font.generateWidths(sheet);  // one cell: warned, then measured
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Attempt to generate widths with numberOfRows = numberOfColumns = 1.\n");
  EXPECT_EQ(font.widths, std::vector<double>{1});

  Bitmap rgb;
  const std::vector<unsigned char> pixels(8 * 8 * 3, 255);
  rgb.initWithData(pixels.data(), 8, 8, 24);
  // One font goes through all the refusals that follow, so each check also shows that the earlier
  // ones left its widths alone.
  Font unchanged;
  testing::internal::CaptureStdout();
  unchanged.generateWidths(rgb);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Attempt to generate widths, not from 32 bit data.");
  EXPECT_EQ(unchanged.widths, std::vector<double>(128, 32));
  EXPECT_EQ(unchanged.spacing, 0);

  unchanged.numberOfColumns = 0;
  testing::internal::CaptureStdout();
  unchanged.generateWidths(sheet);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "WARNING: Attempt to generate widths with numberOfRows = 1, numberOfColumns = 0: "
            "nothing measured.\n");
  EXPECT_EQ(unchanged.widths, std::vector<double>(128, 32));

  // A grid of cells smaller than a pixel, up to one that no memory holds.
  for (const int count : {9, INT_MAX}) {
    unchanged.numberOfColumns = count;
    unchanged.numberOfRows = count;
    testing::internal::CaptureStdout();
    unchanged.generateWidths(sheet);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "WARNING: Attempt to generate widths with numberOfRows = " + std::to_string(count) +
                  ", numberOfColumns = " + std::to_string(count) +
                  " on a sheet of 8 x 8 pixels: cells smaller than a pixel, nothing measured.\n");
    EXPECT_EQ(unchanged.widths, std::vector<double>(128, 32));
  }
}

TEST(FontTest, DefaultFontIsWrittenWithItsMetrics) {
  std::string widths;
  // With one column every width is a grid row of its own, so each is preceded by a line break. The
  // comma and its space stay at the end of the previous line.
  for (int i = 0; i < 128; ++i) widths += std::string(i ? ", " : "") + "\n      32";
  const std::string expected =
      "{\n"
      "  \"type\" : \"Font\",\n"
      "  \"file\" : \"\",\n"
      "  \"numberOfRows\" : 1,\n"
      "  \"numberOfColumns\" : 1,\n"
      "  \"center\" : 0,\n"
      "  \"flipRows\" : 0,\n"
      "  \"polygon\" : " +
      Polygon().serialize("  ") +
      ",\n"
      "  'lineHeight' : 32,\n"
      "  'lineBottom' : 16,\n"
      "  'widths' : [" +
      widths +
      "\n    ],\n"
      "  'lefts' : [\n"
      "    ],\n"
      "}";
  // Name, widthScale, spacing and baseChar do not appear in the text while they have their
  // defaults.
  EXPECT_EQ(Font().serialize(""), expected);
}

TEST(FontTest, WrittenFontReadsBackWithOneGridRowPerLine) {
  Font font;
  font.name = "title";
  font.numberOfColumns = 3;
  font.numberOfRows = 2;
  font.widths = {1, 2.5, 3, 4, 5};
  font.lefts = {0, 1};
  font.lineHeight = 40;
  font.lineBottom = 9.5;
  font.widthScale = 0.5;
  font.spacing = 2;
  font.baseChar = '\'';
  const std::string text = font.serialize("  ");
  // Three columns break five widths after the third; the lefts do not affect this. The indent
  // passed in is put before every line.
  EXPECT_NE(text.find("    'widths' : [\n        1, 2.5, 3, \n        4, 5\n      ],\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("    'widthScale' : 0.5,\n    'spacing' : 2,\n"), std::string::npos) << text;
  EXPECT_NE(text.find("    'baseChar' : '\\'',\n"), std::string::npos) << text;

  // The quote, the backslash and the line feed need escaping inside a quoted character; 'A' is the
  // plain case.
  for (char base : {'\'', '\\', '\n', 'A'}) {
    font.baseChar = base;
    // A fresh font each round, so a value missing from the text would show up as its default.
    Font read;
    read.deserialize(font.serialize(""));
    EXPECT_EQ(read.baseChar, base);
    EXPECT_EQ(read.name, "title");
    EXPECT_EQ(read.widths, font.widths);
    EXPECT_EQ(read.lefts, font.lefts);
    EXPECT_EQ(read.lineHeight, 40);
    EXPECT_EQ(read.lineBottom, 9.5);
    EXPECT_EQ(read.widthScale, 0.5);
    EXPECT_EQ(read.spacing, 2);
    EXPECT_EQ(read.numberOfColumns, 3);
    // Writing again must give the same text, which also covers values not compared one by one,
    // such as numberOfRows.
    EXPECT_EQ(read.serialize(""), font.serialize(""));
  }
}

TEST(FontTest, ListsOfAGridWithoutColumnsHaveNoBreaks) {
  Font font;
  // Breaking lists by grid row has no meaning with zero columns, and a remainder by zero must not
  // be taken; the values stay on one line and still read back.
  font.numberOfColumns = 0;
  font.widths = {7, 8};
  const std::string text = font.serialize("");
  EXPECT_NE(text.find("  'widths' : [7, 8\n    ],\n"), std::string::npos) << text;
  Font read;
  read.deserialize(text);
  EXPECT_EQ(read.widths, font.widths);
}

TEST(FontTest, KnowsWhetherWidthsAndLeftsWereDescribed) {
  struct Case {
    const char* text;
    bool widths, lefts;
  };
  // clang-format off
  const Case cases[] = {
    {"{ 'lineHeight' : 20 }",                  false, false},
    {"{ 'widths' : [ 32, 32 ] }",              true,  false},
    {"{ 'lefts' : [ ] }",                      false, true},
    {"{ 'widths' : [ 5 ], 'lefts' : [ 1 ] }",  true,  true},
  };
  // clang-format on
  for (const Case& c : cases) {
    Font font;
    // What counts is that the key was present, not its value: widths equal to the default 32 and
    // an empty list of lefts are both described.
    font.deserialize(c.text);
    EXPECT_EQ(font.widthsDescribed(), c.widths) << c.text;
    EXPECT_EQ(font.leftsDescribed(), c.lefts) << c.text;
  }
}

TEST(FontTest, ReadsADescribedFontOf95Widths) {
  std::string widths;
  // Each width is its index plus 1, so a lookup that is off by one gives a different number.
  for (int i = 0; i < 95; ++i) widths += (i ? ", " : "") + std::to_string(i + 1);
  Font font;
  font.deserialize("{ \"type\" : \"Font\", \"numberOfColumns\" : 16, 'widths' : [ " + widths +
                   " ], 'lefts' : [ 4, 5.5 ], 'baseChar' : ' ', 'lineHeight' : 48, "
                   "'lineBottom' : 12, 'widthScale' : 2, 'spacing' : 1 }");
  EXPECT_EQ(font.widths.size(), 95u);
  EXPECT_EQ(font.lefts, (std::vector<double>{4, 5.5}));
  EXPECT_EQ(font.baseChar, ' ');
  EXPECT_EQ(font.lineHeight, 48);
  EXPECT_EQ(font.lineBottom, 12);
  // '~' is index 94 with width 95; spacing 1 and scale 2 make it 192. The next character, 127, is
  // the first one past the list.
  EXPECT_EQ(font.charWidth(126), (95 + 1) * 2);
  testing::internal::CaptureStdout();
  EXPECT_EQ(font.charWidth(127), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "WARNING: charWidth: Attempt to access off the edge of widths array: 127\n");

  font.deserialize("{ 'baseChar' : '' }");
  EXPECT_EQ(font.baseChar, '\0');
}

}  // namespace
}  // namespace qel
