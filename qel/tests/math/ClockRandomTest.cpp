/*
 * Compares currentTime() with std::time, and pins down seedRandom() and randomInt(n) through
 * std::rand. The generator state is shared by the whole process, so the random tests seed first
 * and do not depend on what ran before them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "qel/core/Random.h"
#include "qel/math/Clock.h"

namespace qel::test {
namespace {

TEST(Clock, CurrentTimeIsTheTimeOfDayInSeconds) {
  const double before = static_cast<double>(std::time(nullptr));
  const double first = currentTime();
  const double second = currentTime();
  EXPECT_GE(first, before);
  EXPECT_LT(first, before + 2);
  EXPECT_GE(second, first);
}

std::vector<int> draws() {
  std::vector<int> values;
  for (int n : {1, 2, 7, 100, 1000000, INT_MAX}) {
    for (int i = 0; i < 20; ++i) values.push_back(randomInt(n));
  }
  return values;
}

TEST(Random, SeedRandomRestartsTheSameRandIntSequence) {
  seedRandom();
  const std::vector<int> first = draws();
  std::rand();  // disturb the generator between the runs
  seedRandom();
  EXPECT_EQ(draws(), first);

  seedRandom();
  const int afterSeed = std::rand();
  // Ties seedRandom() to this exact seed; comparing two runs alone would accept any fixed one.
  std::srand(0xC0FFEE);
  EXPECT_EQ(std::rand(), afterSeed);
}

TEST(Random, RandomIntStaysInRange) {
  seedRandom();
  // With n = 1 the range leaves 0 as the sole legal result.
  for (int n : {1, 2, 3, 10, INT_MAX / 2 + 1, INT_MAX}) {
    for (int i = 0; i < 200; ++i) {
      const int r = randomInt(n);
      ASSERT_GE(r, 0) << n;
      ASSERT_LT(r, n);
    }
  }
}

}  // namespace
}  // namespace qel::test
