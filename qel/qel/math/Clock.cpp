#include "qel/math/Clock.h"

#include <sys/time.h>

namespace qel {

double currentTime() {
  timeval now;
  gettimeofday(&now, nullptr);
  return now.tv_sec + now.tv_usec * 0.000001;
}

}  // namespace qel
