/*
 * Turns one button click into a count, a sound and a new animation per dancer, handed to the
 * animator.
 */
#include "ClickReactions.h"

#include "HopAnimation.h"
#include "qel/sprites/Animator.h"
#include "qel/sprites/Button.h"
#include "qel/sprites/World.h"

void ClickReactions::buttonClicked(qel::Button* button) {
  ++clicks_;
  world_.playSound(button->name, 1);
  for (const Dancer& dancer : dancers)
    animator_.add(new HopAnimation(*dancer.actor, dancer.restFrame, dancer.restY, dancer.frames));
}
