/*
 * Checks the property types that wrap a single value or a small vector, colour or matrix. Text is
 * parsed into a node, readNode() takes the value from it, and serialize() gives the text form.
 * Many cases start from a value unlike the expected one, which tells a read that stores zero from
 * one that leaves the property alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "qel/core/BoolProperty.h"
#include "qel/core/ColorProperty.h"
#include "qel/core/DoubleProperty.h"
#include "qel/core/IntProperty.h"
#include "qel/core/Mat4Property.h"
#include "qel/core/StringProperty.h"
#include "qel/core/Vec2Property.h"
#include "qel/core/Vec3Property.h"
#include "qel/parse/Node.h"

namespace {

using namespace qel;

// Takes the property by value, so the caller can choose the state before the read and gets the
// changed copy back.
template <class P>
P readFrom(const char* text, P property = P()) {
  property.readNode(parse::Node(text));
  return property;
}

TEST(ValuePropertyTest, IntReadsTheNodesInteger) {
  // Fractions are cut towards zero, so -2.75 gives -2. Quoted text, a list and a lone minus sign
  // have no integer and replace the initial 5 with 0.
  const std::pair<const char*, int> cases[] = {{"2.75", 2},  {"-2.75", -2}, {"\"12\"", 0},
                                               {"[ 3 ]", 0}, {"-", 0},      {"17", 17}};
  for (const auto& [text, value] : cases) EXPECT_EQ(readFrom<IntProperty>(text, 5), value) << text;
  IntProperty p = 3;
  EXPECT_EQ(p.serialize("    "), "3");
  p = -8;
  p.get() += 1;
  EXPECT_TRUE(p == -7);
  EXPECT_TRUE(p != 7);
  EXPECT_EQ(static_cast<int>(p), -7);
}

TEST(ValuePropertyTest, BoolReadsTheIntegerAsAFlag) {
  // The flag comes from the integer part: 0.5 becomes 0 and so false, while 1.5 becomes 1 and so
  // true.
  const std::pair<const char*, bool> cases[] = {{"0.5", false}, {"2", true},    {"-1", true},
                                                {"0", false},   {"'1'", false}, {"1.5", true}};
  for (const auto& [text, value] : cases)
    EXPECT_EQ(readFrom<BoolProperty>(text, true), value) << text;
  EXPECT_EQ(BoolProperty(true).serialize(""), "1");
  EXPECT_EQ(BoolProperty().serialize(""), "0");
}

TEST(ValuePropertyTest, DoubleKeepsNineDecimals) {
  DoubleProperty p = 85.33333333333333;
  EXPECT_EQ(p.serialize(""), "85.333333333");
  const DoubleProperty back = readFrom<DoubleProperty>(p.serialize("").c_str());
  EXPECT_EQ(back, 85.333333333);
  // Nine decimals do not hold the whole value, so what is read back differs from the original.
  EXPECT_TRUE(back != p.value);
  EXPECT_EQ(readFrom<DoubleProperty>("\"1.5\"", 2.0), 0.0);
  EXPECT_EQ(readFrom<DoubleProperty>("7", 2.0), 7.0);
  // Integral values are written without a point, also beyond int's range.
  for (const double big : {3e9, -1e20, 123456789012345.0}) {
    // 3e9 is above the largest 32-bit int, 2147483647, so a detour through int on either side
    // would break the equality.
    EXPECT_EQ(readFrom<DoubleProperty>(DoubleProperty(big).serialize("").c_str()), big);
  }
  // A one with 400 zeros is beyond the range of double and reads as infinity.
  EXPECT_EQ(readFrom<DoubleProperty>(("1" + std::string(400, '0')).c_str()), HUGE_VAL);
}

TEST(ValuePropertyTest, StringReadsBackEscapes) {
  StringProperty p = "line\nquote\"back\\slash";
  EXPECT_EQ(p.serialize(""), "\"line\\nquote\\\"back\\\\slash\"");
  EXPECT_EQ(readFrom<StringProperty>(p.serialize("").c_str()).get(), p.get());
  // Neither a number nor an unquoted word counts as a string; both clear the old value.
  EXPECT_EQ(readFrom<StringProperty>("12", "keep").get(), "");
  EXPECT_EQ(readFrom<StringProperty>("word", "keep").get(), "");
  p = std::string("s");
  EXPECT_EQ(static_cast<const std::string&>(p), "s");
}

TEST(ValuePropertyTest, VectorLikesWriteOneLine) {
  ColorProperty color;
  EXPECT_EQ(color.serialize(""), "[ 1, 1, 1, 1 ]");
  color = Color(1, 0.5, 0.25, 1);
  for (const char* indent : {"", "  ", "\t\t"}) {
    // The indent must have no effect, since the list stays on the line of its key.
    EXPECT_EQ(color.serialize(indent), "[ 1, 0.5, 0.25, 1 ]");
  }
  EXPECT_EQ(Vec2Property().serialize("  "), "[ 0, 0 ]");
  EXPECT_EQ(Vec3Property(Vec3{1.5, -2, 3}).serialize(""), "[ 1.5, -2, 3 ]");
  EXPECT_EQ(Mat4Property().serialize(""), "[ 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 ]");
}

TEST(ValuePropertyTest, VectorLikesReadTheChildrenThereAre) {
  // The default is 1 for each component, so the two that the text does not give stay 1.
  const ColorProperty color = readFrom<ColorProperty>("[ 0, 0 ]");
  EXPECT_EQ(color.r, 0.0);
  EXPECT_EQ(color.g, 0.0);
  EXPECT_EQ(color.b, 1.0);
  EXPECT_EQ(color.a, 1.0);

  const Vec2Property v = readFrom<Vec2Property>("[ 1, 2, 3 ]");
  EXPECT_EQ(v.x, 1.0);
  EXPECT_EQ(v.y, 2.0);
  // A plain number has no children to read, so both components keep their values.
  const Vec2Property unchanged = readFrom<Vec2Property>("5", Vec2Property(Vec2{4, 6}));
  EXPECT_EQ(unchanged.x, 4.0);
  EXPECT_EQ(unchanged.y, 6.0);

  const Vec3Property w =
      readFrom<Vec3Property>("( \"a\", { 1 }, 2.5 )", Vec3Property(Vec3{9, 9, 9}));
  // Children that are not numbers read as 0 but still use up their position, so 2.5 lands in z.
  EXPECT_EQ(w.x, 0.0);
  EXPECT_EQ(w.y, 0.0);
  EXPECT_EQ(w.z, 2.5);

  const Mat4Property m = readFrom<Mat4Property>("[ 2, 3, 4, 5 ]");
  const Mat4 identity;
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], i < 4 ? i + 2 : identity[i]) << i;
}

TEST(ValuePropertyTest, ColorCopiesBindTheirOwnFields) {
  ColorProperty original(Color(0.1, 0.2, 0.3, 0.4));
  ColorProperty copy = original;
  // r and x are two names for one value. In a copy both must refer to the copy's own storage, or
  // this write would reach the original.
  copy.r = 0.9;
  EXPECT_EQ(original.r, 0.1);
  EXPECT_EQ(copy.x, 0.9);
  copy.readNode(parse::Node("[ 0.5 ]"));
  EXPECT_EQ(copy.r, 0.5);
  EXPECT_EQ(original.x, 0.1);
  // The components are not registered under keys, and reading a bare list sets neither type nor
  // name.
  EXPECT_TRUE(copy.type.empty() && copy.name.empty() && copy.properties.empty());
}

}  // namespace
