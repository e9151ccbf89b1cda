/*
 * Checks how text and integer nodes write, read, measure and draw their strings, and how typed
 * bytes and ints become strings. The fixture makes its recording renderer the current one, so
 * draws land in renderer.calls, and helpers turn the recorded texture matrices back into
 * characters or cell numbers. Calls pile up until a test clears them, so a test that wants only
 * its latest draw clears them first.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "helpers/RecordingRenderer.h"
#include "qel/math/MatrixBuilders.h"
#include "qel/sprites/Font.h"
#include "qel/sprites/Integer.h"
#include "qel/sprites/Node.h"
#include "qel/sprites/Text.h"
#include "qel/sprites/TextInput.h"

namespace qel {
namespace {

using test::RecordingRenderer;

// A font of 32 x 32 glyphs from a space on, 32 pixels wide each by default,
// and a renderer that records what is drawn with it.
class TextTest : public testing::Test {
 protected:
  void SetUp() override {
    font.name = "f1";
    font.width = 512;
    font.height = 256;
    font.numberOfColumns = 16;
    font.numberOfRows = 8;
    currentRenderer = &renderer;
  }
  // These three are globals that outlive the fixture. The renderer pointer would dangle, and the
  // outline switch and noted font names would leak into the next test.
  void TearDown() override {
    currentRenderer = nullptr;
    drawOutlines = false;
    fontNames.clear();
  }

  // The characters drawn, told apart by the cell their texture matrix shows;
  // '?' for a draw that is not a glyph of the font.
  std::string drawnGlyphs() const {
    std::string glyphs;
    for (const auto& call : renderer.calls) {
      char found = '?';
      for (int ch = ' '; ch < 127; ++ch) {
        // Holds while cells follow ASCII from the space on: 'a' is 97, so it is looked for in cell
        // 65. After setCharacters the cells mean other characters, and drawnCells is the helper to
        // use.
        const Mat3 cell = font.frameTexMatrix(ch - ' ');
        if (call.texture == &font && std::equal(cell.m, cell.m + 9, call.texMatrix.m)) found = ch;
      }
      glyphs += found;
    }
    return glyphs;
  }

  // The glyph number of each draw, from the cell its texture matrix shows.
  std::vector<int> drawnCells() const {
    std::vector<int> cells;
    // A draw that matches no cell adds nothing here, so the result can be shorter than
    // renderer.calls.
    for (const auto& call : renderer.calls)
      for (int k = 0; k < 128; ++k) {
        const Mat3 cell = font.frameTexMatrix(k);
        if (std::equal(cell.m, cell.m + 9, call.texMatrix.m)) cells.push_back(k);
      }
    return cells;
  }

  Font font;
  RecordingRenderer renderer;
};

// Returns what a text writes after the "spriteName" line. If that key were missing, both finds
// would give npos, npos + 1 wraps to 0, and the whole body would come back and fail the
// comparison.
std::string extraLines(const Text& text) {
  const std::string body = text.bodyText("");
  const std::size_t from = body.find("\"spriteName\"");
  return body.substr(body.find('\n', from) + 1);
}

TEST_F(TextTest, WritesFontNameStringAndJustificationAfterTheActorKeys) {
  Text text;
  EXPECT_EQ(text.type, "Text");
  EXPECT_EQ(extraLines(text), "");
  EXPECT_EQ(text.bodyText("").substr(text.bodyText("").size() - 2), "\"\n")
      << "no comma after the last entry";

  text.s = "Hi";
  text.justification = "center";
  text.font = &font;
  // With a font linked, the name written is the font's own, and this member is ignored.
  text.fontName = "not written";
  EXPECT_EQ(extraLines(text),
            "  'fontName' : 'f1',\n"
            "  's' : 'Hi',\n"
            "  'justification' : 'center',\n");
  EXPECT_NE(text.bodyText("").find("\"spriteName\" : \"\",\n"), std::string::npos);
}

TEST_F(TextTest, ValuesWithQuotesBackslashesAndLineFeedsReadBack) {
  Text text(&font);
  // Renamed after the text was linked to it, so the name must be fetched when writing.
  font.name = "it's \\ f";
  text.s = "say 'hi'\\\nbye";
  text.justification = "ri'ght";
  Text back;
  back.deserialize(text.serialize(""));
  EXPECT_EQ(back.s, text.s);
  EXPECT_EQ(back.fontName, font.name);
  EXPECT_EQ(back.justification, text.justification);
  // Reading also notes the font's name under the node's address, while no font is linked yet.
  EXPECT_EQ(fontNames.at(&back), font.name);
}

TEST_F(TextTest, LeftJustificationAndAnUnlinkedFontAreNotWrittenBack) {
  Text text;
  text.deserialize(R"({ "type" : "Text", "justification" : "left", "fontName" : "nowhere" })");
  EXPECT_EQ(text.fontName, "nowhere");
  // The name was read, but without a linked font there is none to write, and "left" is left out as
  // the default.
  EXPECT_EQ(extraLines(text), "");
}

TEST_F(TextTest, StringTypeReadsAsTextAndIsWrittenBackUnderItsName) {
  Node root;
  root.deserialize(R"({ "children" : [ { "type" : "String", "s" : "x" } ] })");
  ASSERT_EQ(root.children.size(), 1u);
  auto* text = dynamic_cast<Text*>(root.children[0]);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->type, "String");
  Node again;
  // Reads the written form once more: the type "String" must again create a Text.
  again.deserialize(root.serialize(""));
  ASSERT_EQ(again.children.size(), 1u);
  EXPECT_NE(dynamic_cast<Text*>(again.children[0]), nullptr);
  EXPECT_EQ(dynamic_cast<Text*>(again.children[0])->s, "x");
}

TEST_F(TextTest, DrawsItsStringWithACursorButMeasuresWithout) {
  Text text(&font);
  text.s = "ab";
  text.showCursor = true;
  text.position = Vec2{5, 7};
  text.k = 1;
  text.draw();
  EXPECT_EQ(drawnGlyphs(), "ab|");
  // Vertex 0 is the corner at the position and vertex 2 the one opposite. With the cursor's glyph
  // the width would be 96 instead of 64.
  const std::vector<Vec2> outline = text.outline().getVertices();
  ASSERT_EQ(outline.size(), 4u);
  EXPECT_EQ(outline[0].x, 5);
  EXPECT_EQ(outline[0].y, 7);
  EXPECT_EQ(outline[2].x, 5 + 64) << "two glyphs of 32";
  EXPECT_EQ(outline[2].y, 7 + 48) << "lineHeight plus lineBottom";
  EXPECT_EQ(text.outline().getDrawType(), Polygon::linesDrawType);
}

// A text draws again from its last layout; each change below must show in
// the next draw exactly as in a fresh drawString of the changed text.
TEST_F(TextTest, ARedrawFollowsEveryChangeOfWhatTheLayoutReads) {
  using Change = void (*)(Text&, Font&);
  // clang-format off
  const struct { const char* what; Change change; } changes[] = {
      {"nothing",             [](Text&, Font&) {}},
      {"the string",          [](Text& t, Font&) { t.s = "ba"; }},
      {"the cursor",          [](Text& t, Font&) { t.showCursor = true; }},
      {"the justification",   [](Text& t, Font&) { t.justification = "right"; }},
      {"the position",        [](Text& t, Font&) { t.position = Vec2{6, 7}; }},
      {"k",                   [](Text& t, Font&) { t.k = 2; }},
      {"the world matrix",    [](Text& t, Font&) { t.worldMatrix = translation({0, 3, 0}); }},
      {"the colour",          [](Text& t, Font&) { t.worldColor = Color(1, 0, 0, 1); }},
      {"a width in place",    [](Text&, Font& f) { f.widths['a' - ' '] = 20; }},
      {"a left in place",     [](Text&, Font& f) { f.lefts.assign(128, 0); f.lefts['b' - ' '] = 3; }},
      {"the spacing",         [](Text&, Font& f) { f.spacing = 2; }},
      {"the line height",     [](Text& t, Font& f) { t.s = "a\nb"; f.lineHeight = 40; }},
      {"the kernings",        [](Text&, Font& f) { f.setKernings({{'a', 'b', -4}}); }},
      {"the grid",            [](Text&, Font& f) { f.numberOfColumns = 8; }},
      {"the characters",      [](Text&, Font& f) { f.setCharacters("ba"); }},
  };
  // clang-format on
  for (const auto& c : changes) {
    // A new font each round, because many changes alter the font and would carry over into the
    // next one.
    Font changed;
    changed.width = 512;
    changed.height = 256;
    changed.numberOfColumns = 16;
    changed.numberOfRows = 8;
    Text text(&changed);
    // The second line sets 'a' right before 'b', which the kerning pair needs, and the lines
    // differ in width, so justification moves them differently.
    text.s = "a\nab";
    text.position = Vec2{5, 7};
    // Makes the layout that the later draw could wrongly reuse. Without this draw the second would
    // be a first one and prove nothing.
    text.draw();
    c.change(text, changed);
    renderer.calls.clear();
    text.draw();
    const std::vector<RecordingRenderer::Call> redrawn = renderer.calls;
    renderer.calls.clear();
    // drawString draws just what it is given, so the cursor's bar is added by hand.
    const std::string shown = text.showCursor ? text.s + "|" : text.s;
    changed.drawString(text.getWorldMatrix(), text.getWorldColor(), shown.c_str(),
                       text.justification, text.position.x, text.position.y, text.k);
    // Must stop the test on a mismatch, as the loop indexes both lists by the size of the first.
    ASSERT_EQ(redrawn.size(), renderer.calls.size()) << c.what;
    for (std::size_t i = 0; i < redrawn.size(); ++i) {
      EXPECT_TRUE(std::equal(redrawn[i].matrix.m, redrawn[i].matrix.m + 16,
                             renderer.calls[i].matrix.m))
          << c.what << ", glyph " << i;
      EXPECT_TRUE(std::equal(redrawn[i].texMatrix.m, redrawn[i].texMatrix.m + 9,
                             renderer.calls[i].texMatrix.m))
          << c.what << ", glyph " << i;
      EXPECT_EQ(redrawn[i].color.r, renderer.calls[i].color.r) << c.what;
    }
  }
}

TEST_F(TextTest, OutlineFollowsJustificationScaleAndWorldMatrix) {
  Text text(&font);
  text.s = "ab";
  text.justification = "right";
  text.k = 0.5;
  text.position = Vec2{100, 0};
  text.worldMatrix = translation({0, 10, 0});
  const std::vector<Vec2> outline = text.outline().getVertices();
  // Two glyphs of 32 at half scale are 32 wide and end at x 100, so they start at 68. The world
  // matrix then moves the rectangle down to y 10, and the points tested below are in those moved
  // coordinates.
  EXPECT_EQ(outline[0].x, 100 - 32);
  EXPECT_EQ(outline[0].y, 10);
  EXPECT_EQ(outline[2].x, 100);
  EXPECT_TRUE(text.containsPoint({90, 15}));
  EXPECT_FALSE(text.containsPoint({110, 15}));
  EXPECT_EQ(text.findNodeAt({90, 15}), &text);
}

TEST_F(TextTest, DrawOutlinesStrokesTheStringRectangle) {
  Text text(&font);
  text.s = "a";
  drawOutlines = true;
  text.draw();
  // One glyph, then the outline, drawn after it as lines.
  ASSERT_EQ(renderer.calls.size(), 2u);
  EXPECT_EQ(renderer.calls[1].primitive, Mesh::linesPrimitive);
}

TEST_F(TextTest, KeysGoToTheDelegateAndNeverToChildren) {
  // Declared before the text, so both logs outlive the nodes that point to them.
  struct KeyLog : Listener {
    void keyboard(unsigned char key) override { keys += static_cast<char>(key); }
    std::string keys;
  } delegate, childDelegate;
  Text text;
  Node* child = new Node;
  child->delegate = &childDelegate;
  text.addChild(child);
  text.keyboard('a');
  EXPECT_EQ(childDelegate.keys, "");
  text.delegate = &delegate;
  text.keyboard('b');
  EXPECT_EQ(delegate.keys, "b");
  EXPECT_EQ(childDelegate.keys, "");
}

// What a player or a game's code may type: bytes that are no UTF-8 are
// dropped, a length of 0 or below lets everything in, and a megabyte typed
// a character at a time takes no longer than its bytes.
TEST(TextInputTest, IllFormedTypingIsDroppedAndAMegabyteTypedAtATimeIsTaken) {
  TextInput input;
  // Dropped in turn: a stray ff, a c3 without its second byte, a three-byte form cut short before
  // 'z', a code point above 10FFFF and a surrogate. The '(' and 'z' that break off a sequence are
  // kept, and so is the e acute at the end.
  input.text("a\xff\xc3(\xe2\x82z\xf4\x90\x80\x80\xed\xa0\x80\xc3\xa9");
  EXPECT_EQ(input.s, "a(z\xc3\xa9");
  for (const int maxLength : {-5, INT_MIN}) {
    input.maxLength = maxLength;
    input.text("bc");
    EXPECT_EQ(input.s.substr(input.s.size() - 2), "bc") << maxLength;
  }
  for (const int maxLength : {INT_MAX, 1 << 21}) {
    TextInput typed;
    typed.maxLength = maxLength;
    for (int i = 0; i < (1 << 20); ++i) typed.text(i % 2 ? "x" : "\xc3\xa9");
    // Half of the 2^20 calls add two bytes and half add one, so 2^19 * 3 bytes. That is 2^20
    // characters, below both limits.
    EXPECT_EQ(typed.s.size(), 3u << 19) << maxLength;
  }
  TextInput full;
  // The limit counts characters, not bytes: three e acutes fit, which are six bytes.
  full.maxLength = 3;
  for (int i = 0; i < 10; ++i) full.text("\xc3\xa9");
  EXPECT_EQ(full.s, "\xc3\xa9\xc3\xa9\xc3\xa9");
}

TEST(FormatGroupedTest, GroupsThousandsDownToTheSmallestInt) {
  // clang-format off
  const struct {
    int value;
    const char* text;
  } cases[] = {
    {0,        "0"},
    {999,      "999"},
    {1000,     "1,000"},
    {-999,     "-999"},
    {-1234567, "-1,234,567"},
    {123456,   "123,456"},
    {INT_MAX,  "2,147,483,647"},
    {INT_MIN,  "-2,147,483,648"},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(formatGrouped(c.value), c.text) << c.value;
}

TEST_F(TextTest, IntegerDrawsItsValueGroupedOrItsStringWithoutOne) {
  Integer number;
  EXPECT_EQ(number.type, "Integer");
  number.font = &font;
  number.s = "ab";
  number.showCursor = true;
  number.draw();
  EXPECT_EQ(drawnGlyphs(), "ab|");

  int value = -12345;
  number.value = &value;
  drawOutlines = true;
  renderer.calls.clear();
  number.draw();
  // An outline draw would show up as a '?' in this string.
  EXPECT_EQ(drawnGlyphs(), "-12,345") << "no cursor, no outline";
  value = 7;
  renderer.calls.clear();
  number.draw();
  EXPECT_EQ(drawnGlyphs(), "7") << "read at every draw";
  // Still two glyphs of 32 for "ab", though the "7" drawn is 32 wide.
  EXPECT_EQ(number.outline().getVertices()[2].x, 64) << "the outline is that of s";
}

// With characters, a text's "s" is UTF-8 and an integer still finds its digits.
TEST_F(TextTest, TextsAndIntegersDrawUtf8ThroughTheFontsCharacters) {
  // A glyph's cell is its place in this list: '-' 0, ',' 1, '0' 2 up to '9' 11, e acute 12, euro
  // 13 and the bar 14.
  font.setCharacters("-,0123456789\xc3\xa9\xe2\x82\xac|");  // then e acute, euro, bar
  Text text(&font);
  text.deserialize("{ \"type\" : \"Text\", \"s\" : '\xe2\x82\xac\xc3\xa9' }");
  text.showCursor = true;
  text.draw();
  int value = -1234;
  Integer number(&font, &value);
  number.draw();
  // Both draws together: euro, e acute and cursor from the text, then "-1,234".
  EXPECT_EQ(drawnCells(), (std::vector<int>{13, 12, 14, 0, 3, 1, 4, 5, 6}));
}

}  // namespace
}  // namespace qel
