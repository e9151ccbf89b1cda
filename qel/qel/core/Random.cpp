#include "qel/core/Random.h"

#include <sys/time.h>

#include <cstdint>
#include <cstdlib>

#include "qel/core/Stop.h"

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
  require(n != 0, "randomInt: n must not be 0.\n");
  // Widened so that r + n cannot overflow for n near the int limits.
  const std::int64_t r = std::rand() % n;
  return static_cast<int>((r + n) % n);
}

}  // namespace qel
