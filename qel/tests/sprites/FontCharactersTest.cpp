// Fonts that name their glyphs' characters (UTF-8) and kern pairs of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helpers/RecordingRenderer.h"
#include "qel/sprites/Font.h"

namespace qel {
namespace {

using test::RecordingRenderer;

// A drawn glyph: its number (from its cell) and the x of its cell.
struct Glyph {
  int number;
  double x;
  bool operator==(const Glyph&) const = default;
};

void PrintTo(const Glyph& g, std::ostream* out) {
  *out << "glyph " << g.number << " at " << g.x;
}

// A 4 x 2 grid of 16 x 16 glyphs whose characters take one to four bytes of
// UTF-8: glyph k advances by 10 + k and has its pen origin k pixels into its
// cell.
void describe(Font& font) {
  font.name = "intl";
  font.width = 64;
  font.height = 32;
  font.numberOfColumns = 4;
  font.numberOfRows = 2;
  font.widths = {10, 11, 12, 13, 14, 15, 16, 17};
  font.lefts = {0, 1, 2, 3, 4, 5, 6, 7};
  font.setCharacters("A\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80V, ");  // A é € 😀 V , space
}

class FontCharactersTest : public testing::Test {
 protected:
  void SetUp() override {
    describe(font);
    currentRenderer = &renderer;
  }
  void TearDown() override { currentRenderer = nullptr; }

  std::vector<Glyph> draw(const std::string& text, const std::string& justification = "left",
                          double scale = 1) {
    return drawWith(font, text, justification, scale);
  }

  // The glyphs that drawing text at x = 100 gives.
  std::vector<Glyph> drawWith(Font& font, const std::string& text,
                              const std::string& justification = "left", double scale = 1) {
    renderer.calls.clear();
    font.drawString(Mat4(), Color(1, 1, 1, 1), text.c_str(), justification, 100, 0, scale);
    std::vector<Glyph> glyphs;
    for (const auto& call : renderer.calls) {
      const int column = static_cast<int>(call.texMatrix[6] * 4 + 0.5);
      const int row = static_cast<int>(call.texMatrix[7] * 2 + 0.5);
      glyphs.push_back({row * 4 + column, call.matrix[12]});
    }
    return glyphs;
  }

  // What drawing text prints.
  std::string printed(Font& font, const std::string& text) {
    testing::internal::CaptureStdout();
    drawWith(font, text);
    return testing::internal::GetCapturedStdout();
  }
  std::string printed(const std::string& text) { return printed(font, text); }

  RecordingRenderer renderer;
  Font font;
};

TEST_F(FontCharactersTest, EachCodePointFindsItsGlyphThroughTheCharacters) {
  EXPECT_EQ(font.charWidth('A'), 10);
  EXPECT_EQ(font.charWidth(0xe9), 11);
  EXPECT_EQ(font.charWidth(0x20ac), 12);
  EXPECT_EQ(font.charWidth(0x1f600), 13);
  EXPECT_EQ(font.charLeft(0x1f600), 3);
  EXPECT_TRUE(font.hasGlyph(' '));
  EXPECT_FALSE(font.hasGlyph('B'));  // baseChar ' ' + 34 no longer counts
  // A pen at 100: each cell starts its pen origin before the pen.
  EXPECT_EQ(draw("\xf0\x9f\x98\x80\xc3\xa9 A"),
            (std::vector<Glyph>{{3, 97}, {1, 113 - 1}, {6, 124 - 6}, {0, 140}}));
  font.widthScale = 2;
  EXPECT_EQ(draw("\xe2\x82\xac" "A", "right", 0.5),
            (std::vector<Glyph>{{2, 100 - 22 - 2}, {0, 100 - 10}}));
}

TEST_F(FontCharactersTest, AMissingCharacterIsNamedAsACodePoint) {
  EXPECT_EQ(printed("A\xce\xa9\xf0\x9f\x8e\xb2\xce\xa9"
                    "B"),  // A Ω 🎲 Ω B
            "WARNING: charWidth: Attempt to access off the edge of widths array: 937\n"
            "WARNING: charWidth: Attempt to access off the edge of widths array: 127922\n"
            "WARNING: charWidth: Attempt to access off the edge of widths array: 66\n");
  EXPECT_EQ(draw("A\xce\xa9V"), (std::vector<Glyph>{{0, 100}, {4, 110 - 4}}));
}

// Bytes that are not UTF-8 draw nothing, whatever the sequence they spoil.
TEST_F(FontCharactersTest, BytesThatAreNotUtf8DrawNothingAndWarnOnceEach) {
  const struct {
    const char* text;
    const char* bytes;  // the bytes warned about, in order
  } cases[] = {
      {"A\xff" "V", "FF"},
      {"A\x80V", "80"},                // a continuation byte alone
      {"A\xc3V", "C3"},                // a sequence cut short by a character
      {"AV\xe2\x82", "E2 82"},         // ... and by the end of the string
      {"A\xc0\xafV", "C0 AF"},         // an overlong '/'
      {"A\xed\xa0\x80V", "ED A0 80"},  // a surrogate
      {"A\xf4\x90\x80\x80V", "F4 90 80"},  // past U+10FFFF; the byte 0x80 warns once
  };
  for (const auto& c : cases) {
    Font fresh;  // warnings are once per font
    describe(fresh);
    std::string expected;
    for (const char* b = c.bytes; *b; b += b[2] ? 3 : 2)
      expected += "WARNING: Font 'intl': byte 0x" + std::string(b, 2) +
                  " of a string is not UTF-8; it draws nothing.\n";
    EXPECT_EQ(printed(fresh, c.text), expected) << c.bytes;
    EXPECT_EQ(printed(fresh, c.text), "") << c.bytes;
    EXPECT_EQ(drawWith(fresh, c.text), (std::vector<Glyph>{{0, 100}, {4, 110 - 4}})) << c.bytes;
  }
  EXPECT_EQ(font.stringBounds("A\xff\xffV", "left", 1)->vertices[1].x, 10 + 14);
}

TEST_F(FontCharactersTest, TheCharactersAreReadOnlyAsFarAsTheGrid) {
  font.numberOfColumns = 2;  // four cells: A é € 😀
  EXPECT_EQ(font.charWidth(0x1f600), 13);
  testing::internal::CaptureStdout();
  EXPECT_EQ(draw("AV"), (std::vector<Glyph>{{0, 100}}));
  draw("AV");
  font.stringBounds("V", "left", 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "WARNING: Font 'intl' has 7 characters for a grid of 4 cells: those past the grid "
            "have no glyph.\n"
            "WARNING: charWidth: Attempt to access off the edge of widths array: 86\n");

  font.numberOfColumns = 4;
  font.setCharacters("AA\xc3\xa9");  // shorter than the grid; a repeat keeps its first glyph
  EXPECT_EQ(draw("A\xc3\xa9"), (std::vector<Glyph>{{0, 100}, {2, 110 - 2}}));
  EXPECT_FALSE(font.hasGlyph(0x20ac));
}

TEST_F(FontCharactersTest, KerningMovesThePenBetweenItsPairOnly) {
  font.setKernings({{'A', 'V', -2.5}, {'V', 'A', -1}, {0x1f600, 'A', 4}});
  EXPECT_EQ(font.kerning('A', 'V'), -2.5);
  EXPECT_EQ(font.kerning('V', 'V'), 0);
  EXPECT_EQ(font.charWidth('A'), 10);  // advances stay the typeface's
  EXPECT_EQ(draw("AVA"), (std::vector<Glyph>{{0, 100}, {4, 107.5 - 4}, {0, 120.5}}));
  EXPECT_EQ(draw("\xf0\x9f\x98\x80" "A"), (std::vector<Glyph>{{3, 97}, {0, 117}}));
  // Scaled like the advances, and part of the width a justification uses.
  font.widthScale = 2;
  EXPECT_EQ(draw("AV", "right", 0.5), (std::vector<Glyph>{{0, 100 - 21.5}, {4, 86 - 4}}));
  const auto bounds = font.stringBounds("AVA\nVA", "center", 1);
  EXPECT_EQ(bounds->vertices[0].x, -0.5 * (20 - 5 + 28 - 2 + 20));
  EXPECT_EQ(bounds->vertices[1].x, 0.5 * (20 - 5 + 28 - 2 + 20));
}

TEST(FontKerningTest, BytesOfAFontWithoutCharactersKernToo) {
  Font font;
  font.setKernings({{'T', 'o', -3}, {0xe9, 'T', 2}});
  RecordingRenderer renderer;
  currentRenderer = &renderer;
  testing::internal::CaptureStdout();
  font.drawString(Mat4(), Color(1, 1, 1, 1), "To\xe9T", "left", 0, 0, 1);
  currentRenderer = nullptr;
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "WARNING: charWidth: Attempt to access off the edge of widths array: 233\n");
  ASSERT_EQ(renderer.calls.size(), 3u);  // no glyph for the byte 0xE9
  EXPECT_EQ(renderer.calls[1].matrix[12], 29);
  EXPECT_EQ(renderer.calls[2].matrix[12], 61 + 2);
}

TEST(FontDescriptionTest, CharactersAndKerningsReadBackAsWritten) {
  Font font;
  font.name = "intl";
  font.setCharacters("'\\\n\xc3\xa9\xf0\x9f\x98\x80");
  font.setKernings({{'\'', 0x1f600, -1.25}, {'\\', '\n', 3}});
  const std::string text = font.serialize("");
  EXPECT_NE(text.find("  'characters' : '\\'\\\\\\n\xc3\xa9\xf0\x9f\x98\x80',\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("  'kernings' : [\n      ['\\'', '\xf0\x9f\x98\x80', -1.25],\n"
                      "      ['\\\\', '\\n', 3]\n    ],\n"),
            std::string::npos)
      << text;
  Font read;
  read.deserialize(text);
  EXPECT_EQ(read.characters(), font.characters());
  EXPECT_EQ(read.kernings(), font.kernings());
  EXPECT_EQ(read.serialize(""), text);
  EXPECT_EQ(Font().serialize("").find("characters"), std::string::npos);
  EXPECT_EQ(Font().serialize("").find("kernings"), std::string::npos);
}

TEST(FontDescriptionTest, AMalformedKerningIsSkippedWithAWarningNamingTheFont) {
  Font font;
  testing::internal::CaptureStdout();
  font.deserialize(
      "{ \"name\" : \"title\", 'kernings' : [ ['A', 'V', -2], ['A', 'V'], ['AV', 'A', 1], "
      "[65, 'V', 1], ['A', 'V', 'x'], 'AV', [], ['', 'V', 1], ['T', '\xc3\xa9', 0.5] ] }");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "WARNING: Font 'title': kernings entry 2 is not [first character, second character, "
            "amount]; it is skipped.\n"
            "WARNING: Font 'title': kernings entry 3 is not [first character, second character, "
            "amount]; it is skipped.\n"
            "WARNING: Font 'title': kernings entry 4 is not [first character, second character, "
            "amount]; it is skipped.\n"
            "WARNING: Font 'title': kernings entry 5 is not [first character, second character, "
            "amount]; it is skipped.\n"
            "WARNING: Font 'title': kernings entry 6 is not [first character, second character, "
            "amount]; it is skipped.\n"
            "WARNING: Font 'title': kernings entry 7 is not [first character, second character, "
            "amount]; it is skipped.\n"
            "WARNING: Font 'title': kernings entry 8 is not [first character, second character, "
            "amount]; it is skipped.\n");
  EXPECT_EQ(font.kernings(),
            (std::vector<Font::Kerning>{{'A', 'V', -2}, {'T', 0xe9, 0.5}}));

  // Not a list: braces and parentheses hold pairs too, but none is taken.
  for (const char* kernings : {"3", "{ ['A', 'V', -2] }", "( ['A', 'V', -2] )"}) {
    SCOPED_TRACE(kernings);
    testing::internal::CaptureStdout();
    font.deserialize("{ \"name\" : \"title\", 'kernings' : " + std::string(kernings) + " }");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "WARNING: Font 'title': kernings is not a list of [first character, second "
              "character, amount]; it is ignored.\n");
    EXPECT_TRUE(font.kernings().empty());
  }
}

}  // namespace
}  // namespace qel
