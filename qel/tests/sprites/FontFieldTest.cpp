/*
 * Follows a font's distance field and its outline and shadow keys from description text to the
 * style handed to a renderer. The first tests stay in memory: they deserialize a font, then look
 * at what it warns about, serializes and returns from fieldStyle(nullptr). The fixture tests go
 * one step further, drawing a Text through the global currentRenderer and reading the recorded
 * calls. One description serves both the round trip and the fixture, so its values are tied to
 * assertions in both.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "helpers/RecordingRenderer.h"
#include "qel/sprites/Font.h"
#include "qel/sprites/Text.h"

namespace qel {
namespace {

using test::RecordingRenderer;

// Two widths from 'A' give glyphs for 'A' and 'B', which is why drawing "AB" below records two
// calls.
const char* const fieldFont =
    "{ 'type' : 'Font', 'name' : 'title', 'numberOfColumns' : 2, 'widths' : [ 10, 10 ],"
    " 'baseChar' : 'A', 'distanceField' : 4, 'outlineWidth' : 1.5,"
    " 'outlineColor' : [ 1, 0, 0, 1 ], 'shadowOffset' : [ 2, 3 ], 'shadowBlur' : 0.5,"
    " 'shadowColor' : [ 0, 0, 1, 0.25 ] }";

TEST(FontFieldTest, TheSpreadAndEffectsReadAndWriteBackAndAPlainFontWritesNone) {
  Font font;
  font.deserialize(fieldFont);
  EXPECT_EQ(font.distanceField, 4);
  const std::string text = font.serialize("");
  // clang-format off
  for (const char* line : {"  'distanceField' : 4,\n", "  'outlineWidth' : 1.5,\n",
                           "  'outlineColor' : [ 1, 0, 0, 1 ],\n", "  'shadowOffset' : [ 2, 3 ],\n",
                           "  'shadowBlur' : 0.5,\n", "  'shadowColor' : [ 0, 0, 1, 0.25 ],\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in " << text;
  // clang-format on
  Font again;
  // Comparing the second writing with the first covers whatever the font writes, but a key missing
  // from both would pass. The lines checked above catch that.
  again.deserialize(text);
  EXPECT_EQ(again.serialize(""), text);

  Font plain;
  plain.deserialize("{ 'type' : 'Font', 'numberOfColumns' : 2 }");
  // "outline" and "shadow" are prefixes, so one search covers outlineWidth and outlineColor, the
  // other all three shadow keys.
  for (const char* key : {"distanceField", "outline", "shadow"})
    EXPECT_EQ(plain.serialize("").find(key), std::string::npos) << key;
}

TEST(FontFieldTest, ASpreadBelowZeroWarnsAndDrawsPlain) {
  // The last value is positive: 1 followed by 300 zeros, past a float's range of about 3.4e38. It
  // must end as 0, a plain font, just like the negative ones.
  for (const std::string& spread :
       {std::string("-2"), std::string("-0.25"), "1" + std::string(300, '0')}) {
    Font font;
    testing::internal::CaptureStdout();
    font.deserialize("{ 'name' : 'f', 'distanceField' : " + spread + " }");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(font.distanceField, 0) << spread;
    EXPECT_NE(out.find("WARNING: Font 'f': distanceField"), std::string::npos) << out;
  }
}

// Effects that no renderer can draw (below 0, or past what a float holds)
// are each named and left out, so the font draws as if they were absent.
TEST(FontFieldTest, EffectsThatAreNoWidthOffsetOrColourAreNamedAndLeftOut) {
  // Descriptions have no exponents: 1e300 and, past what a double holds,
  // infinity.
  const std::string huge = "1" + std::string(300, '0');
  const std::string infinite = "1" + std::string(400, '0');
  // clang-format off
  const std::vector<std::pair<std::string, std::string>> cases = {
    {"'outlineWidth' : -1",             "outlineWidth"},
    {"'outlineWidth' : " + huge,        "outlineWidth"},
    {"'outlineWidth' : 'wide'",         "outlineWidth"},
    {"'shadowBlur' : -0.5",             "shadowBlur"},
    {"'shadowBlur' : [ 1, 2 ]",         "shadowBlur"},
    {"'shadowBlur' : -" + infinite,     "shadowBlur"},
    {"'shadowOffset' : [ " + huge + ", 2 ]",      "shadowOffset"},
    {"'shadowOffset' : [ 1, -" + infinite + " ]", "shadowOffset"},
    {"'outlineColor' : [ 1, " + huge + " ]",      "outlineColor"},
    {"'shadowColor' : [ 0, 0, 0, -" + huge + " ]", "shadowColor"},
  };
  // clang-format on
  for (const auto& [entry, key] : cases) {
    Font font;
    testing::internal::CaptureStdout();
    font.deserialize("{ 'name' : 'f', 'distanceField' : 4, " + entry + " }");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("WARNING: Font 'f': " + key), std::string::npos) << entry << ": " << out;
    // The key must be gone altogether, not clamped. A colour with one bad component is dropped
    // whole, so its good 1 is lost too.
    EXPECT_EQ(font.serialize("").find(key), std::string::npos) << entry;
    // Only spread is set here, so every other member must still hold its default.
    EXPECT_EQ(font.fieldStyle(nullptr), FieldStyle{.spread = 4}) << entry;
  }
  // Lists shorter or longer than a colour or an offset take what they give.
  Font font;
  font.deserialize(
      "{ 'distanceField' : 4, 'outlineColor' : [ 0.5 ],"
      " 'shadowOffset' : [ 1, 2, 3, 4, 5 ], 'shadowColor' : [ ] }");
  const FieldStyle style = font.fieldStyle(nullptr);
  EXPECT_EQ(style.outlineColor.r, 0.5);
  EXPECT_EQ(style.outlineColor.a, 1);
  EXPECT_EQ(style.shadowOffset.x, 1);
  EXPECT_EQ(style.shadowOffset.y, 2);
  EXPECT_EQ(style.shadowColor.a, 0.5);
}

// What a text hands the renderer: its own effects over its font's, the
// rest the font's, and no field at all for a plain font.
class TextFieldTest : public testing::Test {
 protected:
  void SetUp() override {
    currentRenderer = &renderer;
    font.deserialize(fieldFont);
  }
  // The global points into the fixture, so it must be cleared before the renderer member is
  // destroyed.
  void TearDown() override { currentRenderer = nullptr; }

  RecordingRenderer renderer;
  Font font;
};

TEST_F(TextFieldTest, ATextsEffectsGoOverItsFontsAndWriteBack) {
  Text text(&font);
  text.deserialize("{ 'type' : 'Text', 's' : 'AB', 'outlineColor' : [ 0, 1, 0, 1 ],"
                   " 'shadowOffset' : [ -1, 0 ] }");
  text.draw();
  ASSERT_EQ(renderer.calls.size(), 2u);
  for (const auto& call : renderer.calls) {
    // ASSERT ends the test here, as the next line dereferences the optional.
    ASSERT_TRUE(call.field.has_value());
    const FieldStyle& style = *call.field;
    EXPECT_EQ(style.spread, 4);
    EXPECT_EQ(style.outlineWidth, 1.5) << "the font's";
    EXPECT_EQ(style.outlineColor.g, 1) << "the text's";
    EXPECT_EQ(style.outlineColor.r, 0) << "the text's";
    EXPECT_EQ(style.shadowOffset.x, -1);
    // The text's 0 replaces the font's 3: a zero that is given counts as a value, not as absent.
    EXPECT_EQ(style.shadowOffset.y, 0);
    EXPECT_EQ(style.shadowBlur, 0.5);
    EXPECT_EQ(style.shadowColor.a, 0.25);
  }
  const std::string written = text.serialize("");
  EXPECT_NE(written.find("'outlineColor' : [ 0, 1, 0, 1 ]"), std::string::npos) << written;
  EXPECT_NE(written.find("'shadowOffset' : [ -1, 0 ]"), std::string::npos) << written;
  EXPECT_EQ(written.find("outlineWidth"), std::string::npos) << "not the text's own";

  // The effects stay set in both font and text, so the spread alone decides whether a field is
  // passed.
  font.distanceField = 0;
  // Calls pile up across draws. Without this the count below would be 4.
  renderer.calls.clear();
  text.draw();
  ASSERT_EQ(renderer.calls.size(), 2u);
  EXPECT_FALSE(renderer.calls[0].field.has_value()) << "a plain font draws plain pictures";
}

}  // namespace
}  // namespace qel
