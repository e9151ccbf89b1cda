#include "HopAnimation.h"

#include <cmath>
#include <numbers>

#include "qel/sprites/Actor.h"

HopAnimation::HopAnimation(qel::Actor& actor, int restFrame, double restY, int frames)
    : Animation(0, 1), actor_(actor), restFrame_(restFrame), restY_(restY), frames_(frames) {}

void HopAnimation::update(double t) {
  // t reaches 1 on the last step; the step after that is finish, which
  // puts the rest frame back.
  actor_.frame = restFrame_ + static_cast<int>(t * 2 * frames_) % frames_;
  actor_.y = restY_ + kHeight * std::sin(std::numbers::pi * t);
}

void HopAnimation::finish() {
  actor_.frame = restFrame_;
  actor_.y = restY_;
}
