/*
 * Turns clock times into progress for update; an endless animation has duration 0, so its progress
 * stays 0.
 */
#include "qel/sprites/Animation.h"

#include <algorithm>
#include <cstdio>

#include "qel/math/Clock.h"

namespace qel {

double (*Animation::clock)() = currentTime;

Animation::Animation(double delay) : Animation(delay, 0.0) {
  endless = true;
}

Animation::Animation(double delay, double duration)
    : endless(false), start(clock() + delay), duration(duration) {
  lastStep = start;
}

void Animation::step(double now) {
  double t = 0.0;
  // Starting at 10 with duration 4, a step at 11 gives 0.25 and one at 20 gives 1.
  if (duration != 0.0) t = std::clamp((now - start) / duration, 0.0, 1.0);
  update(t);
}

void Animation::print() const {
  std::printf("start: %f duration: %f stopsEvents: %d", start, duration, stopsEvents ? 1 : 0);
}

void Animation::printLine() const {
  print();
  std::printf("\n");
}

}  // namespace qel
