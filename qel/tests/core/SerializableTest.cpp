/*
 * Checks how objects are written as braced text and read back. Fixture classes bind members to
 * keys with addProperty; serialize() writes the bound members, and deserialize() stores the values
 * it finds under those keys. Binding has to come first, because both directions go through the
 * registered keys. Writing tests compare the text byte for byte, while reading tests use either
 * literal text or the output of serialize() and compare members. The last fixture extends both
 * directions through virtual functions.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "qel/core/IntProperty.h"
#include "qel/core/Literals.h"
#include "qel/core/Serializable.h"
#include "qel/parse/Node.h"

namespace {

using qel::Serializable;

// One member of every kind the table knows.
class AllKinds : public Serializable {
 public:
  // The order of these calls is the order of the entries in the text, which WritesEveryKind
  // compares literally.
  AllKinds() {
    addProperty("i", i);
    addProperty("d", d);
    addProperty("s", s);
    addProperty("o", o);
    addProperty("dl", dl);
    addProperty("il", il);
    addProperty("sl", sl);
  }
  int i = 0;
  double d = 0;
  std::string s;
  qel::IntProperty o;
  std::vector<double> dl;
  std::vector<int> il;
  std::vector<std::string> sl;
};

// Binds a whole object under a key, so writing must pass a deeper indent down: "n" stands two
// spaces in, the entries of "inner" four.
class Nested : public Serializable {
 public:
  Nested() {
    addProperty("n", n);
    addProperty("inner", inner);
  }
  int n = 0;
  AllKinds inner;
};

// The using-declaration makes addProperty callable from a test body, so that local variables can
// be bound to keys.
class Bare : public Serializable {
 public:
  using Serializable::addProperty;
};

TEST(SerializableTest, EmptyObjects) {
  Bare empty;
  EXPECT_EQ(empty.serialize(""), "{\n}");
  // The indent stands before the closing brace but not before the opening one, which can then
  // follow a key on the same line.
  EXPECT_EQ(empty.serialize("  "), "{\n  }");
  empty.type = "X";
  // The type entry ends in a comma even when nothing follows it, so the reader has to accept a
  // comma before the closing brace.
  EXPECT_EQ(empty.serialize(""), "{\n  \"type\" : \"X\",\n}");
  Bare read;
  read.deserialize(empty.serialize(""));
  EXPECT_EQ(read.type, "X");
  empty.name = "n";
  EXPECT_EQ(empty.serialize(""), "{\n  \"type\" : \"X\",\n  \"name\" : \"n\",\n}");
}

TEST(SerializableTest, WritesEveryKind) {
  Nested object;
  object.type = "T";
  object.n = -3;
  object.inner.i = 7;
  object.inner.d = 0.25;
  object.inner.s = "q\"\n";
  object.inner.o = 9;
  object.inner.dl = {1.5, 2};
  object.inner.sl = {"a"};
  // The name is empty and gets no entry, whereas the empty list "il" still gets its pair of
  // brackets. Properties are separated by commas, with none after the last.
  EXPECT_EQ(object.serialize(""),
            "{\n"
            "  \"type\" : \"T\",\n"
            "  \"n\" : -3,\n"
            "  \"inner\" : {\n"
            "    \"i\" : 7,\n"
            "    \"d\" : 0.25,\n"
            "    \"s\" : \"q\\\"\\n\",\n"
            "    \"o\" : 9,\n"
            "    \"dl\" : [\n"
            "      1.5,\n"
            "      2\n"
            "    ],\n"
            "    \"il\" : [\n"
            "    ],\n"
            "    \"sl\" : [\n"
            "      \"a\"\n"
            "    ]\n"
            "  }\n"
            "}");
}

TEST(SerializableTest, ReadsBackWhatItWrites) {
  Nested object;
  object.type = "tab\there\r";
  object.name = "quote\" back\\ line\n";
  object.n = 4;
  object.inner.i = -1;
  object.inner.d = -0.125;
  // Commas, colons and braces inside quotes must stay part of the string and not split the entry.
  object.inner.s = "x, y: {z}";
  object.inner.o = 12;
  object.inner.dl = {0.5};
  object.inner.il = {1, 2, 3};
  // The empty string must come back as an element of its own, so the list still has two.
  object.inner.sl = {"", "b'"};
  Nested copy;
  copy.deserialize(object.serialize(""));
  EXPECT_EQ(copy.type, object.type);
  EXPECT_EQ(copy.name, object.name);
  EXPECT_EQ(copy.n, 4);
  EXPECT_EQ(copy.inner.i, -1);
  EXPECT_EQ(copy.inner.d, -0.125);
  EXPECT_EQ(copy.inner.s, object.inner.s);
  EXPECT_EQ(copy.inner.o, 12);
  EXPECT_EQ(copy.inner.dl, object.inner.dl);
  EXPECT_EQ(copy.inner.il, object.inner.il);
  EXPECT_EQ(copy.inner.sl, object.inner.sl);
  // Comparing the full texts also covers members without a check of their own, here under a
  // non-empty indent.
  EXPECT_EQ(copy.serialize("  "), object.serialize("  "));
}

TEST(SerializableTest, ListsAppendToWhatTheyHold) {
  AllKinds object;
  object.dl = {1, 2};
  object.il = {5};
  // Reading a list adds to it: {1, 2} and [ 3 ] give 1, 2, 3. Round brackets serve as well as
  // square ones, 7.9 is cut to 7 for an int list, and a single number where a list is expected
  // adds nothing.
  object.deserialize("{ \"dl\" : [ 3 ], \"il\" : ( 6, 7.9 ), \"sl\" : 4 }");
  EXPECT_EQ(object.dl, (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(object.il, (std::vector<int>{5, 6, 7}));
  EXPECT_TRUE(object.sl.empty());
}

TEST(SerializableTest, WrongSortsReadAsZero) {
  AllKinds object;
  object.i = 1;
  object.d = 1;
  object.s = "keep?";
  // A value of the wrong sort still overwrites the member, with the zero of its type: i goes from
  // 1 to 0 although the quoted text looks like a number. In a list the element keeps its place, so
  // 1 becomes an empty string in front of "b".
  object.deserialize("{ \"i\" : \"12\", \"d\" : 'x', \"s\" : 5, \"sl\" : [ 1, \"b\" ] }");
  EXPECT_EQ(object.i, 0);
  EXPECT_EQ(object.d, 0.0);
  EXPECT_EQ(object.s, "");
  EXPECT_EQ(object.sl, (std::vector<std::string>{"", "b"}));
}

TEST(SerializableTest, MalformedTextChangesNothingItCannotRead) {
  // Among other things, these lack a value, the quotes around the key, the colon or the closing
  // brace. Starting at 8 makes a stray 0 or 3 visible.
  for (const char* text : {"", "garbage", "{ \"i\" }", "{ i : 3 }", "{ \"i\" : 3", "\"i\" 3", "[[[",
                           "}}}", "{ 5 : 3 }"}) {
    AllKinds object;
    object.i = 8;
    object.deserialize(text);
    EXPECT_EQ(object.i, 8) << text;
  }
  AllKinds object;
  object.deserialize("\"i\" : 3, 'd' : 2.5");  // braces are optional
  EXPECT_EQ(object.i, 3);
  EXPECT_EQ(object.d, 2.5);
  // The explicit length of 12 takes in the zero byte and the brace behind it; without it the
  // string would be built only up to the zero.
  object.deserialize(std::string("{ \"i\" : 4 \0}", 12));
  EXPECT_EQ(object.i, 3);  // the text ends at the zero byte, before its closing brace
}

TEST(SerializableTest, EveryPropertyUnderAKeyIsServed) {
  Bare object;
  int first = 1;
  int second = 2;
  std::string named;
  // Keys need not be unique. Both bindings of "k" are written, and a single "k" in the text sets
  // both variables, from 1 and 2 to 7.
  object.addProperty("k", first);
  object.addProperty("k", second);
  // This key is also the one used for the object's own name. That name is empty, so only the
  // property is written at first, but reading sets both.
  object.addProperty("name", named);
  EXPECT_EQ(object.serialize(""), "{\n  \"k\" : 1,\n  \"k\" : 2,\n  \"name\" : \"\"\n}");
  object.deserialize("{ \"k\" : 7, \"name\" : \"N\" }");
  EXPECT_EQ(first, 7);
  EXPECT_EQ(second, 7);
  EXPECT_EQ(object.name, "N");
  EXPECT_EQ(named, "N");
}

TEST(SerializableTest, CopiesAndMovesUseTheirOwnMembers) {
  AllKinds original;
  original.i = 1;
  // Bindings must lead to the copy's own members; if they still led to the original, the read
  // below would change original.i to 2.
  AllKinds copy = original;
  copy.deserialize("{ \"i\" : 2, \"o\" : 3 }");
  EXPECT_EQ(original.i, 1);
  EXPECT_EQ(copy.i, 2);
  EXPECT_EQ(copy.o, 3);
  EXPECT_EQ(original.o, 0);

  AllKinds moved = std::move(copy);
  moved.deserialize("{ \"i\" : 4 }");
  EXPECT_EQ(moved.i, 4);
  AllKinds assigned;
  // Assignment must take over the values but not the bindings, or reading into assigned would
  // alter moved.
  assigned = moved;
  assigned.deserialize("{ \"i\" : 5 }");
  EXPECT_EQ(assigned.i, 5);
  EXPECT_EQ(moved.i, 4);
  // Writing has to use the object's own members too, not just reading.
  EXPECT_NE(assigned.serialize("").find("\"i\" : 5,"), std::string::npos);
}

TEST(SerializableTest, PrintWritesTheTextAndALineFeed) {
  Bare object;
  testing::internal::CaptureStdout();
  object.print();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "{\n}\n");
}

// Subclasses hook in through the virtual operations.
class WithComputedKey : public Serializable {
 public:
  WithComputedKey() { addProperty("v", v); }
  std::string bodyText(const std::string& indent) const override {
    std::string body = Serializable::bodyText(indent);
    // The inherited body ends with a line feed after its last entry, so the comma goes in one
    // position before the end. The constructor registers "v", so there is an entry for the comma
    // to follow.
    body.insert(body.size() - 1, ",");
    return body + indent + qel::indentUnit + "\"extra\" : 1\n";
  }
  void readEntry(const parse::Node& keyNode) override {
    if (keyNode.stringValue() == "extra") extra = keyNode.valueNode()->intValue();
    // The base version stores registered properties; without this call "v" would no longer be
    // read.
    Serializable::readEntry(keyNode);
  }
  int v = 0;
  int extra = 0;
};

TEST(SerializableTest, SubclassesAddEntries) {
  WithComputedKey object;
  EXPECT_EQ(object.serialize(""), "{\n  \"v\" : 0,\n  \"extra\" : 1\n}");
  WithComputedKey read;
  read.deserialize(object.serialize(""));
  EXPECT_EQ(read.extra, 1);
}

}  // namespace
