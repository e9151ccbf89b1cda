/*
 * Checks how list properties are written as indented text and read back. Lists of values are
 * rebuilt from the text, whereas lists of pointers write out the objects they point to but keep
 * their pointers when read.
 */
#include <gtest/gtest.h>

#include <string>

#include "qel/core/DoubleProperty.h"
#include "qel/core/IntProperty.h"
#include "qel/core/PointerVectorProperty.h"
#include "qel/core/Vec2Property.h"
#include "qel/core/VectorProperty.h"
#include "qel/parse/Node.h"

namespace {

using namespace qel;

// Holds a list of its own kind, so objects can be nested to any depth and show how the indent
// grows.
class Item : public Serializable {
 public:
  Item() {
    type = "X";
    addProperty("n", n);
    addProperty("items", items);
  }
  IntProperty n = 1;
  PointerVectorProperty<Item*> items;
};

class Holder : public Serializable {
 public:
  Holder() { addProperty("v", v); }
  VectorProperty<Vec2Property> v;
};

// Even an empty list puts its closing bracket on a new line, at the indent passed in.
TEST(ContainerPropertyTest, EmptyLists) {
  VectorProperty<DoubleProperty> list;
  EXPECT_EQ(list.serialize(""), "[\n]");
  EXPECT_EQ(list.serialize("  "), "[\n  ]");
  EXPECT_EQ(PointerVectorProperty<Item*>().serialize(""), "[\n]");
}

TEST(ContainerPropertyTest, ValueListsWriteAnElementPerLine) {
  Holder holder;
  holder.v.push_back(Vec2{0, 0});
  holder.v.push_back(Vec2{1, 0.5});
  EXPECT_EQ(holder.serialize(""), "{\n  \"v\" : [\n    [ 0, 0 ],\n    [ 1, 0.5 ]\n  ]\n}");
  Holder copy;
  // Five elements beforehand show that reading drops the old ones: two remain, not seven.
  copy.v.resize(5);
  copy.deserialize(holder.serialize(""));
  ASSERT_EQ(copy.v.size(), 2u);
  EXPECT_EQ(copy.v[1].x, 1.0);
  EXPECT_EQ(copy.v[1].y, 0.5);
}

TEST(ContainerPropertyTest, ReadingReplacesTheContent) {
  VectorProperty<Vec2Property> list;
  list.resize(3);
  list.readNode(parse::Node("[ ]"));
  EXPECT_TRUE(list.empty());
  // Braces and parentheses serve as lists as well as brackets. An element that does not fit still
  // takes its place: 5 becomes 0, 0, and [ 3 ] leaves y at 0.
  list.readNode(parse::Node("{ [ 1, 2 ], 5, [ 3 ] }"));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].x, 1.0);
  EXPECT_EQ(list[0].y, 2.0);
  EXPECT_EQ(list[1].x, 0.0);
  EXPECT_EQ(list[1].y, 0.0);
  EXPECT_EQ(list[2].x, 3.0);
  EXPECT_EQ(list[2].y, 0.0);
  VectorProperty<DoubleProperty> doubles;
  doubles.readNode(parse::Node("( 'a', 2.5 )"));
  ASSERT_EQ(doubles.size(), 2u);
  EXPECT_EQ(doubles[0], 0.0);
  EXPECT_EQ(doubles[1], 2.5);
}

TEST(ContainerPropertyTest, PointerListsWriteObjectsInFullAndReadNothing) {
  Item leaf;
  Item middle;
  middle.n = 2;
  middle.items.push_back(&leaf);
  class Root : public Serializable {
   public:
    Root() { addProperty("items", items); }
    PointerVectorProperty<Item*> items;
  } root;
  root.items.push_back(&middle);
  const std::string text = root.serialize("");
  EXPECT_EQ(text,
            "{\n"
            "  \"items\" : [\n"
            "    {\n"
            "      \"type\" : \"X\",\n"
            "      \"n\" : 2,\n"
            "      \"items\" : [\n"
            "        {\n"
            "          \"type\" : \"X\",\n"
            "          \"n\" : 1,\n"
            "          \"items\" : [\n"
            "          ]\n"
            "        }\n"
            "      ]\n"
            "    }\n"
            "  ]\n"
            "}");

  const parse::Node tree(text.c_str());
  // Steps from the "items" key to its list and on to middle. There the keys are type, n and items,
  // so child 2 leads to leaf and child 1 of leaf is its n.
  const parse::Node& inner = *tree.children()[0]->valueNode()->children()[0];
  EXPECT_EQ(parse::findType(inner), "X");
  EXPECT_EQ(inner.children()[2]->valueNode()->children()[0]->children()[1]->valueNode()->intValue(),
            1);

  // The described n of 9 reaches no object: the list still points to middle, whose n stays 2.
  root.deserialize("{ \"items\" : [ { \"n\" : 9 } ] }");
  ASSERT_EQ(root.items.size(), 1u);
  EXPECT_EQ(root.items[0], &middle);
  EXPECT_EQ(middle.n, 2);
}

}  // namespace
