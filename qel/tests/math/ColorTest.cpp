/*
 * Checks that r, g, b and a share storage with x, y, z and w after construction, copying,
 * assignment and moving. Addresses are compared because equal values would not reveal a name still
 * bound to another object.
 */
#include <gtest/gtest.h>

#include <utility>

#include "qel/math/Color.h"

namespace qel::test {
namespace {

// Every name must refer to this object's own fields.
void expectBoundToItself(const Color& c) {
  EXPECT_EQ(&c.r, &c.x);
  EXPECT_EQ(&c.g, &c.y);
  EXPECT_EQ(&c.b, &c.z);
  EXPECT_EQ(&c.a, &c.w);
}

TEST(Color, NamesReadAndWriteTheComponents) {
  Color c(0.1, 0.2, 0.3, 0.4);
  expectBoundToItself(c);
  EXPECT_EQ(c.x, 0.1);
  EXPECT_EQ(c.a, 0.4);
  c.g = 0.9;
  EXPECT_EQ(c.y, 0.9);
  expectBoundToItself(Color());
  expectBoundToItself(Color(Vec4{1, 2, 3, 4}));
}

TEST(Color, CopiesAreIndependent) {
  Color original(0.1, 0.2, 0.3, 0.4);

  Color constructed(original);
  Color assigned;
  assigned = original;
  Color moved(std::move(Color(original)));
  for (Color* copy : {&constructed, &assigned, &moved}) {
    expectBoundToItself(*copy);
    EXPECT_EQ(copy->b, 0.3);
    // If r were still bound to the source, this write would change original.r from 0.1 to 1.
    copy->r = 1;
    EXPECT_EQ(original.r, 0.1);
  }
}

}  // namespace
}  // namespace qel::test
