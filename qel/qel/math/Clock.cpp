/*
 * Reads two system clocks, each into its own seconds-and-fraction struct, and folds both parts
 * into one double.
 */
#include "qel/math/Clock.h"

#include <sys/time.h>
#include <time.h>

namespace qel {

double currentTime() {
  timeval now;
  gettimeofday(&now, nullptr);
  return now.tv_sec + now.tv_usec * 0.000001;
}

double steadyTime() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec + now.tv_nsec * 0.000000001;
}

}  // namespace qel
