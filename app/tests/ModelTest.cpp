/*
 * Pins down the text format of a sheet document: what Model writes, what it reads back and which
 * values it reports as the wrong sort. kDefaultDocument is the reference, compared byte for byte,
 * so a change of key order, spacing or number format fails here. Tests of reading mostly start
 * from scramble() or a changed member, since a value that already equals the expected one would
 * prove nothing. The parser is also checked alone, because Model::wrongSort works on its nodes
 * together with the source text they came from.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "sheet/Model.h"
#include "qel/parse/Node.h"

namespace {

// The grid steps follow from the other numbers: 1024 / 16 = 64 and 512 / 6 = 85.333333333, written
// with nine decimals. The text is the 95 characters from space to '~' plus one more space, 96 in
// all for 16 x 6 cells. No comma follows the last entry and no line feed the closing brace.
const char* const kDefaultDocument =
    "{\n"
    "  \"fontName\" : \"Helvetica\",\n"
    "  \"fontSize\" : 40,\n"
    "  \"backgroundColor\" : [ 1, 1, 1, 0 ],\n"
    "  \"textColor\" : [ 0, 0, 0, 1 ],\n"
    "  \"imageWidth\" : 1024,\n"
    "  \"imageHeight\" : 512,\n"
    "  \"numberOfColumns\" : 16,\n"
    "  \"numberOfRows\" : 6,\n"
    "  \"startX\" : 10,\n"
    "  \"startY\" : 10,\n"
    "  \"deltaX\" : 64,\n"
    "  \"deltaY\" : 85.333333333,\n"
    "  \"text\" : \" !\\\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\\\]^_`"
    "abcdefghijklmnopqrstuvwxyz{|}~ \",\n"
    "  \"bottomUp\" : 0\n"
    "}";

// Exact comparison works because the components used in these tests, such as 0.25 and 1, have
// exact binary values.
void expectColor(const qel::Color& c, double r, double g, double b, double a) {
  EXPECT_EQ(c.r, r);
  EXPECT_EQ(c.g, g);
  EXPECT_EQ(c.b, b);
  EXPECT_EQ(c.a, a);
}

// Every member away from its default, so that reading must restore each.
void scramble(Model& m) {
  // Covers the fourteen settings of the default document; the optional ones keep their defaults.
  // Other tests rely on some of these values, such as the font size 7 and the text colour's alpha
  // 0.25.
  m.fontName = "Times";
  m.fontSize = 7;
  m.backgroundColor = qel::Color(0.5, 0.5, 0.5, 0.5);
  m.textColor = qel::Color(0.25, 0.25, 0.25, 0.25);
  m.imageWidth = 3;
  m.imageHeight = 4;
  m.numberOfRows = 5;
  m.numberOfColumns = 6;
  m.startX = -1;
  m.startY = -2;
  m.deltaX = 1.5;
  m.deltaY = 2.5;
  m.text = "x";
  m.bottomUp = true;
}

// deltaY is passed in because it differs by source: a new model holds the full quotient 512.0 / 6,
// while one read from the document holds 85.333333333. The comparison is exact, so the two are not
// interchangeable.
void expectDefaults(const Model& m, double deltaY) {
  EXPECT_EQ(m.fontName.get(), "Helvetica");
  EXPECT_EQ(m.fontSize, 40);
  expectColor(m.backgroundColor, 1, 1, 1, 0);
  expectColor(m.textColor, 0, 0, 0, 1);
  EXPECT_EQ(m.imageWidth, 1024);
  EXPECT_EQ(m.imageHeight, 512);
  EXPECT_EQ(m.numberOfRows, 6);
  EXPECT_EQ(m.numberOfColumns, 16);
  EXPECT_EQ(m.startX, 10.0);
  EXPECT_EQ(m.startY, 10.0);
  EXPECT_EQ(m.deltaX, 64.0);
  EXPECT_EQ(m.deltaY, deltaY);
  EXPECT_EQ(m.text.get().size(), 96u);
  EXPECT_EQ(m.text.get().front(), ' ');
  // '~' is character 126 and the run starts at space, 32, so it sits at index 94; index 95 is the
  // extra space.
  EXPECT_EQ(m.text.get()[94], '~');
  EXPECT_FALSE(m.bottomUp);
}

TEST(ModelTest, DefaultsAndTheirDocument) {
  Model model;
  expectDefaults(model, 512.0 / 6);
  EXPECT_TRUE(model.type.empty());
  EXPECT_TRUE(model.name.empty());
  const std::string text = model.serialize("");
  // The full quotient in deltaY is cut to nine decimals on writing, so it matches the reference.
  EXPECT_EQ(text, kDefaultDocument);
}

TEST(ModelTest, DocumentParsesIntoFourteenEntries) {
  const parse::Node root(kDefaultDocument);
  ASSERT_EQ(root.kind(), parse::Node::BraceList);
  // The children of the root are the keys alone, and each value hangs from its key. That makes 14
  // entries, not 28.
  ASSERT_EQ(root.children().size(), 14u);
  for (const parse::Node* key : root.children()) {
    EXPECT_EQ(key->kind(), parse::Node::StringLiteral);
    ASSERT_NE(key->valueNode(), nullptr) << key->stringValue();
  }
  // Looks a value up by its position in kDefaultDocument, so the indices below shift if an entry
  // is added before them: 2 and 3 are the colours, 11 is deltaY, 12 the text.
  const auto value = [&](int i) -> const parse::Node& { return *root.children()[i]->valueNode(); };
  EXPECT_EQ(root.children()[0]->stringValue(), "fontName");
  EXPECT_EQ(value(0).kind(), parse::Node::StringLiteral);
  EXPECT_EQ(value(0).stringValue(), "Helvetica");
  EXPECT_EQ(value(1).kind(), parse::Node::IntLiteral);
  EXPECT_EQ(value(1).intValue(), 40);
  for (int colour : {2, 3}) {
    EXPECT_EQ(value(colour).kind(), parse::Node::BracketList);
    ASSERT_EQ(value(colour).children().size(), 4u);
    // Components written without a decimal point parse as integers, although a colour holds
    // fractions.
    for (const parse::Node* c : value(colour).children()) EXPECT_EQ(c->kind(), parse::Node::IntLiteral);
  }
  EXPECT_EQ(value(11).kind(), parse::Node::DoubleLiteral);
  EXPECT_EQ(value(11).doubleValue(), 85.333333333);
  // A fractional literal can also be asked for as an integer and loses its fraction.
  EXPECT_EQ(value(11).intValue(), 85);
  // The document writes the quote and the backslash in escaped form; the parser must give back the
  // bare characters to equal the model's text.
  EXPECT_EQ(value(12).stringValue(), Model().text.get());
}

TEST(ModelTest, DefaultDocumentRestoresEveryMember) {
  Model model;
  scramble(model);
  model.deserialize(kDefaultDocument);
  expectDefaults(model, 85.333333333);
  // Writing what was just read must give the same bytes, or opening and saving would alter a
  // document.
  EXPECT_EQ(model.serialize(""), kDefaultDocument);
}

TEST(ModelTest, ReadsOnlyWhatTheDocumentNames) {
  Model model;
  model.deserialize("{ \"fontSize\" : 12 }");
  EXPECT_EQ(model.fontSize, 12);
  // Puts back the one value that was read. If the result then equals the default document, reading
  // touched nothing else.
  model.fontSize = 40;
  EXPECT_EQ(model.serialize(""), kDefaultDocument);
}

TEST(ModelTest, OrderAndUnknownKeysDoNotMatter) {
  Model model;
  scramble(model);
  // Keys come out of order, "extra" is unknown and has a list as its value, 'Courier' is in single
  // quotes, and textColor has three components instead of four.
  model.deserialize(
      "{ \"bottomUp\" : 0, \"extra\" : [ 1, 2 ], \"text\" : \"ab\", \"numberOfRows\" : 3,\n"
      "  \"fontName\" : 'Courier', \"textColor\" : [ 0, 1, 0 ], \"deltaY\" : 0.5 }");
  EXPECT_FALSE(model.bottomUp);
  EXPECT_EQ(model.text.get(), "ab");
  EXPECT_EQ(model.numberOfRows, 3);
  EXPECT_EQ(model.fontName.get(), "Courier");
  // Three components set red, green and blue; alpha stays at the 0.25 from scramble().
  expectColor(model.textColor, 0, 1, 0, 0.25);
  EXPECT_EQ(model.deltaY, 0.5);
  // fontSize is not in the text, so it keeps its scrambled value and does not fall back to 40.
  EXPECT_EQ(model.fontSize, 7);
}

TEST(ModelTest, ValuesSurviveARoundTrip) {
  Model model;
  model.text = "line\nbreak \"quoted\" back\\slash\ttab";
  model.bottomUp = true;
  // Zero columns make the division below 1024.0 / 0, which is infinity in floating point and not a
  // crash.
  model.numberOfColumns = 0;
  model.deltaX = double(model.imageWidth) / model.numberOfColumns;  // default spacing
  const std::string text = model.serialize("");
  // Line feed, quote and backslash are escaped, while the tab is written as it is.
  EXPECT_NE(text.find("\"text\" : \"line\\nbreak \\\"quoted\\\" back\\\\slash\ttab\""),
            std::string::npos);
  // bottomUp is the last entry when no optional setting is set, hence no comma before the line
  // feed.
  EXPECT_NE(text.find("\"bottomUp\" : 1\n"), std::string::npos);
  EXPECT_NE(text.find("\"deltaX\" : inf,"), std::string::npos);

  Model copy;
  copy.deserialize(text);
  EXPECT_EQ(copy.text.get(), model.text.get());
  EXPECT_TRUE(copy.bottomUp);
  // The entry is still taken as present: the default step of 64 is replaced by 0, not kept.
  EXPECT_EQ(copy.deltaX, 0.0);  // "inf" is not a number to the parser
}

// Absent means on, and only off is written, so that every document written
// before the setting existed reads and writes byte for byte as before.
TEST(ModelTest, AntialiasIsWrittenOnlyWhenOff) {
  Model model;
  EXPECT_TRUE(model.antialias);
  const std::string smoothed = model.serialize("");
  EXPECT_EQ(smoothed.find("antialias"), std::string::npos);
  model.antialias = false;
  const std::string crisp = model.serialize("");
  // Optional settings follow bottomUp, with the key in single quotes and a comma after every
  // entry, even the last. The comma after bottomUp appears only because something follows it.
  EXPECT_NE(crisp.find("\"bottomUp\" : 0,\n  'antialias' : 0,\n}"), std::string::npos) << crisp;
  Model read;
  read.deserialize(crisp);
  EXPECT_FALSE(read.antialias);
  EXPECT_EQ(read.serialize(""), crisp);
  read.deserialize(smoothed);  // absent: unchanged here, on for a new model
  EXPECT_FALSE(read.antialias);
  // The key is read in double quotes as well as in the single quotes used for writing.
  read.deserialize("{ \"antialias\" : 1 }");
  EXPECT_TRUE(read.antialias);
}

// Each optional setting is written only when set, reads back to the same
// text, and leaves every other setting's line as it was.
TEST(ModelTest, OptionalSettingsAreWrittenOnlyWhenSet) {
  const std::string plain = Model().serialize("");
  // clang-format off
  const struct { const char* key; void (*set)(Model&); const char* line; } cases[] = {
    {"antialias", [](Model& m) { m.antialias = false; }, "'antialias' : 0,\n"},
    {"distanceField", [](Model& m) { m.distanceField = 4.5; }, "'distanceField' : 4.5,\n"},
    {"outlineWidth", [](Model& m) { m.outlineWidth = 2; }, "'outlineWidth' : 2,\n"},
    {"outlineColor", [](Model& m) { m.outlineColor = qel::Color(1, 0, 0, 1); }, "'outlineColor' : [ 1, 0, 0, 1 ],\n"},
    {"shadowOffset", [](Model& m) { m.shadowOffset = Vec2{2, -3}; }, "'shadowOffset' : [ 2, -3 ],\n"},
    {"shadowBlur", [](Model& m) { m.shadowBlur = 1.5; }, "'shadowBlur' : 1.5,\n"},
    {"shadowColor", [](Model& m) { m.shadowColor = qel::Color(0, 0, 1, 1); }, "'shadowColor' : [ 0, 0, 1, 1 ],\n"},
    {"wholePixels", [](Model& m) { m.wholePixels = true; }, "'wholePixels' : 1,\n"},
    {"fontFile", [](Model& m) { m.fontFile = std::string("fonts/My Font.ttf"); }, "'fontFile' : \"fonts/My Font.ttf\",\n"},
  };
  // clang-format on
  for (const auto& c : cases) {
    // The key must be missing from a default document, or finding its line later would not show
    // that setting it had any effect.
    EXPECT_EQ(plain.find(c.key), std::string::npos) << c.key;
    Model model;
    c.set(model);
    EXPECT_TRUE(model.optionalIsSet(c.key)) << c.key;
    const std::string text = model.serialize("");
    EXPECT_NE(text.find(c.line), std::string::npos) << text;
    Model read;
    read.deserialize(text);
    // Comparing the written text covers all the settings at once, including any that reading one
    // key might have disturbed.
    EXPECT_EQ(read.serialize(""), text) << c.key;
    EXPECT_TRUE(read.optionalIsSet(c.key)) << c.key;
    // What the editor writes, its reader never refuses.
    const parse::Node root(text.c_str());
    // Runs over the required entries too, for which wrongSort also has to return an empty string.
    for (const parse::Node* entry : root.children())
      EXPECT_EQ(Model::wrongSort(*entry, text), "") << text;
  }
}

// A value the reader would take as 0, "" or a colour half replaced.
TEST(ModelTest, WrongSortNamesTheSettingAndItsValue) {
  // clang-format off
  const struct { const char* entry; const char* problem; } cases[] = {
    {"\"shadowBlur\" : 1000000000",      ""},
    {"\"shadowBlur\" : -0.5",            ""},
    {"\"fontSize\" : \"big\"",          ""},  // not an optional setting
    {"\"shadowBlur\" : \"3\"",          "shadowBlur is \"3\", not a number (digits, '-' and '.')"},
    {"\"distanceField\" : 1e3",          "distanceField is 1e3, not a number (digits, '-' and '.')"},
    {"\"outlineWidth\" : inf",           "outlineWidth is inf, not a number (digits, '-' and '.')"},
    {"\"outlineWidth\" : [ 2 ]",         "outlineWidth is [ 2 ], not a number (digits, '-' and '.')"},
    {"\"antialias\" : { \"a\" : 1 }",    "antialias is { \"a\" : 1 }, not a number (digits, '-' and '.')"},
    {"\"outlineColor\" : [ 1, 0, 0 ]",   "outlineColor is [ 1, 0, 0 ], not a list of 4 numbers"},
    {"\"shadowColor\" : [1,2,3,4,5]",    "shadowColor is [1,2,3,4,5], not a list of 4 numbers"},
    {"\"shadowOffset\" : 5",             "shadowOffset is 5, not a list of 2 numbers"},
    {"\"shadowOffset\" : ( 1, nan )",    "shadowOffset is ( 1, nan ), not a list of 2 numbers"},
    {"\"fontFile\" : 12",                "fontFile is 12, not a quoted text"},
    {"\"fontFile\" : \"\"",              ""},
    {"\"fontFile\" : 1234567890123456789012345678901234567890123", "fontFile is 1234567890123456789012345678901234567890..., not a quoted text"},
  };
  // clang-format on
  for (const auto& c : cases) {
    // Each entry is wrapped into a document of its own, and the same string goes to the parser and
    // to wrongSort.
    const std::string text = std::string("{ ") + c.entry + " }";
    const parse::Node root(text.c_str());
    ASSERT_EQ(root.children().size(), 1u) << text;
    // The message quotes the value as it stands in the source, so [1,2,3,4,5] appears without
    // added spaces. Long values are cut after 40 characters: the 43 digits given for fontFile lose
    // their last three and gain "...". Only the sort of value is judged, not its range, so a
    // shadowBlur of -0.5 passes.
    EXPECT_EQ(Model::wrongSort(*root.children()[0], text), c.problem) << text;
  }
}

TEST(ModelTest, BottomUpReadsTheInteger) {
  Model model;
  // Set to true first, so that the false below can only come from reading.
  model.bottomUp = true;
  // 0.5 read as an integer is 0, which means off; taken as a fraction it would be nonzero and mean
  // on.
  model.deserialize("{ \"bottomUp\" : 0.5 }");
  EXPECT_FALSE(model.bottomUp);
}

TEST(ModelTest, CopiesReadAndWriteTheirOwnMembers) {
  Model original;
  Model copy = original;
  // Reading finds members by key, and in a copy those keys must lead to the copy's own members. If
  // they still led to the original, its font size would become 9 here.
  copy.deserialize("{ \"fontSize\" : 9, \"textColor\" : [ 1, 0, 0, 1 ] }");
  EXPECT_EQ(copy.fontSize, 9);
  EXPECT_EQ(original.fontSize, 40);
  expectColor(original.textColor, 0, 0, 0, 1);
  expectColor(copy.textColor, 1, 0, 0, 1);

  // The editor replaces members by moving fresh values into them.
  copy.fontSize = qel::IntProperty(11);
  copy.textColor = qel::ColorProperty(qel::Color(0, 0, 1, 1));
  // The fresh properties were given just a value, no key. The lines must still appear under their
  // names and in their old places, so assignment may replace the value but not the member's tie to
  // its key.
  EXPECT_NE(copy.serialize("").find("\"fontSize\" : 11,\n  \"backgroundColor\" : [ 1, 1, 1, 0 ],\n"
                                    "  \"textColor\" : [ 0, 0, 1, 1 ],"),
            std::string::npos);
}

}  // namespace
