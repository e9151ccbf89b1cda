#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "qel/sprites/Listener.h"

namespace qel {

class Animation;

// Runs animations against the time the program passes to step (the engine's
// clock, like the animations' start times). While an animation with
// stopsEvents is held, every listener of silencedListeners has its listening
// flag cleared; removing the last one sets the flags again.
//
// Reference counting: add takes one reference and remove gives it back;
// another holder pairs its own retain with a release. The animation that
// loses its last reference is deleted, so animations are made with new.
// Destroying an animator releases nothing: call clear or finishAll first.
//
// Hooks (begin, update, finish) may add and remove animations, this
// animator's included: one that a hook removed gets no further hook in that
// step, and one that a hook added takes part from the next step on. So that
// nothing is deleted under a walk, step, finishAll and clear hold a
// reference to each animation they walk: one that loses its last reference
// meanwhile is deleted as they return.
//
// Hooks may also delete nodes, the silenced ones included: step, finishAll
// and clear are walks, so deleteChild and clear wait for them to return (see
// DeferredDeletion), and a listener destroyed in any way leaves
// silencedListeners at once.
class Animator : private Listener::Watcher {
 public:
  virtual ~Animator() = default;

  void add(Animation* a);
  void retain(Animation* a);
  // Drops one reference and deletes the animation at 0; true when it did.
  // Stops the process when the animation holds no reference.
  bool release(Animation* a);
  // Takes a out and releases it; an animation that is not held only counts
  // as a missed remove.
  void remove(Animation* a);
  // Begins the animations whose start time is before now, steps them, then
  // finishes and removes those whose end is before now: first every begin,
  // then every step, then every finish. Begins and steps go in the order of
  // the start times, finishes in the order of the end times. Animations with
  // the same time go in the order of S, which is ordered by the animations'
  // addresses, not by when they were added: a program that needs one to run
  // before another gives them different times.
  void step(double now);
  // Calls finish on every animation held, in the order of S, then removes it.
  void finishAll();
  // Removes every animation held without calling finish.
  void clear();

  // The number of held animations that stop events.
  int eventsStopped = 0;
  // The running animations; each entry holds one reference.
  std::set<Animation*> S;
  // Not owned; filled by the program. A listener destroyed leaves the list.
  std::vector<Listener*> silencedListeners;
  // For inspection only.
  int addCount = 0;
  int removeCount = 0;
  int missedRemoveCount = 0;

 private:
  void forget(Listener* listener) override;

  template <class List, class Hook>
  void forEachHeld(const List& list, const std::uint64_t& known, Hook hook);
  template <class List>
  void finishEach(const List& list, std::uint64_t removalsBefore);

  // Every remove that found its animation, so walks can tell cheaply that
  // nothing has left S since they began.
  std::uint64_t removals = 0;
};

}  // namespace qel
