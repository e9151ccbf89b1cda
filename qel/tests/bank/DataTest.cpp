/*
 * Checks that each allocate replaces Data's block with one of the new size, and that a size of
 * zero, like a new Data, has a null pointer.
 */
#include <gtest/gtest.h>

#include "qel/macbank/Data.h"

namespace qel::test {
namespace {

TEST(Data, AllocateReplacesTheBlock) {
  Data data;
  EXPECT_EQ(data.size(), 0u);
  EXPECT_EQ(data.bytes(), nullptr);

  data.allocate(5);
  EXPECT_EQ(data.size(), 5u);
  ASSERT_NE(data.bytes(), nullptr);
  data.bytes()[4] = 7;  // the whole block is usable

  data.allocate(100);
  EXPECT_EQ(data.size(), 100u);
  data.bytes()[99] = 7;

  data.allocate(0);
  EXPECT_EQ(data.size(), 0u);
  EXPECT_EQ(data.bytes(), nullptr);
}

}  // namespace
}  // namespace qel::test
