#pragma once

#include "qel/sprites/Animation.h"

namespace qel {
class Actor;
}

// One second of an actor hopping: it jumps once and runs through its
// sprite's frames twice, then stands as it stood before. The rest pose is
// given rather than read from the actor, so that a hop started during
// another one still ends in the rest pose. The actor is not owned and must
// outlive the animation.
class HopAnimation : public qel::Animation {
 public:
  HopAnimation(qel::Actor& actor, int restFrame, double restY, int frames);

  void update(double t) override;
  void finish() override;

  static constexpr double kHeight = 36;

 private:
  qel::Actor& actor_;
  int restFrame_;
  double restY_;
  int frames_;
};
