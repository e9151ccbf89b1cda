#include "qel/Random.h"

#include <sys/time.h>

#include <cassert>
#include <cstdint>
#include <cstdlib>

namespace qel {

namespace {
constexpr unsigned kSeed = 0xC0FFEE;
}

void seedRandom() {
  timeval now;
  gettimeofday(&now, nullptr);
  srandom(static_cast<std::uint32_t>(now.tv_sec + now.tv_usec + kSeed));
  std::srand(kSeed);
}

int randomInt(int n) {
  assert(n != 0);
  // Widened so that r + n cannot overflow for n near the int limits.
  const std::int64_t r = std::rand() % n;
  return static_cast<int>((r + n) % n);
}

}  // namespace qel
