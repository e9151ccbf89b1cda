#pragma once

#include <cstdint>

namespace qel {

class Serializable;

// Holds back the destruction of scene objects while the scene is walked, as
// Qt's deleteLater does. Every walk holds one of these for as long as it
// runs: Node's walks (drawing, events, removeSprite, findNodeAt), the event
// methods of Node, Button and World, and Animator's step, finishAll and
// clear. What destroy() is given while one is held leaves every list at once
// (the caller takes it out first) and is destroyed when the outermost one
// ends, in the order it was given; before that, its memory stays valid for
// the walks and handlers that still hold pointers to it.
//
// Nested walks (a handler that draws, an animation hook that sends an event)
// share the one waiting list; only the outermost end destroys. A destructor
// run from there may destroy more; that is destroyed in the same pass.
class DeferredDeletion {
 public:
  DeferredDeletion();
  ~DeferredDeletion();
  DeferredDeletion(const DeferredDeletion&) = delete;
  DeferredDeletion& operator=(const DeferredDeletion&) = delete;

  // Whether a walk is under way.
  static bool active();
  // Destroys object now when no walk is under way, else when the outermost
  // walk ends. object must be in no list that would destroy it again.
  static void destroy(Serializable* object);
  // Takes object off the waiting list: it is being destroyed another way.
  static void withdraw(const Serializable* object);
  // Counts the objects given to destroy() while a walk was under way, so
  // that a walk can tell cheaply that nothing was deleted since it looked.
  static std::uint64_t deferrals();
};

}  // namespace qel
