#pragma once

#include <vector>

#include "qel/sprites/ButtonHandler.h"

namespace qel {
class Actor;
class Animator;
class World;
}  // namespace qel

// What a click on any button of a world does in qelview: it adds one to the
// click count, plays the world's sound named like the button (none when
// there is no such sound), and sets every dancer hopping (HopAnimation).
// The world, the animator, the count and the dancers are not owned.
class ClickReactions : public qel::ButtonHandler {
 public:
  struct Dancer {
    qel::Actor* actor;
    int restFrame;
    double restY;
    int frames;
  };

  ClickReactions(qel::World& world, qel::Animator& animator, int& clicks)
      : world_(world), animator_(animator), clicks_(clicks) {}

  void buttonClicked(qel::Button* button) override;

  // The actors that hop, with the pose they come back to.
  std::vector<Dancer> dancers;

 private:
  qel::World& world_;
  qel::Animator& animator_;
  int& clicks_;
};
