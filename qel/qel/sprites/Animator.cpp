#include "qel/sprites/Animator.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <tuple>

#include "qel/core/Stop.h"
#include "qel/sprites/Animation.h"
#include "qel/sprites/DeferredDeletion.h"

namespace qel {

namespace {

// An animation whose hook is due at `time`; `index` is its place in S when
// the step began, which breaks ties.
struct Due {
  double time;
  std::size_t index;
  Animation* animation;

  bool operator<(const Due& other) const {
    return std::tie(time, index) < std::tie(other.time, other.index);
  }
};

void setListening(const std::vector<Listener*>& listeners, bool listening) {
  for (Listener* listener : listeners) listener->listening = listening;
}

// Keeps a reference to each of a list of animations while it lives, so that
// an animation that a hook removes is not deleted while a walk still lists
// it, and its address cannot come back as a new animation taking its turn.
class Hold {
 public:
  explicit Hold(Animator& animator) : animator(animator) {}
  Hold(Animator& animator, const std::set<Animation*>& animations) : animator(animator) {
    list.reserve(animations.size());
    for (Animation* a : animations) keep(a);
  }
  ~Hold() {
    for (Animation* a : list) animator.release(a);
  }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

  void keep(Animation* a) {
    animator.retain(a);
    list.push_back(a);
  }

  Animator& animator;
  std::vector<Animation*> list;
};

Animation* animationOf(Animation* a) { return a; }
Animation* animationOf(const Due& due) { return due.animation; }

}  // namespace

// Calls hook on each animation of the list that this animator still holds
// when its turn comes; the caller holds them all. Only when removals has
// moved past `known` (the count at which every listed animation was held)
// does that need a look into S.
template <class List, class Hook>
void Animator::forEachHeld(const List& list, const std::uint64_t& known, Hook hook) {
  for (const auto& entry : list) {
    Animation* a = animationOf(entry);
    if (removals != known && !S.count(a)) continue;
    hook(a);
  }
}

void Animator::forget(Listener* listener) {
  std::erase(silencedListeners, listener);
}

void Animator::add(Animation* a) {
  ++addCount;
  ++a->referenceCounter;
  S.insert(a);
  if (a->stopsEvents) {
    if (eventsStopped == 0) setListening(silencedListeners, false);
    ++eventsStopped;
  }
}

void Animator::retain(Animation* a) {
  ++a->referenceCounter;
}

bool Animator::release(Animation* a) {
  require(a->referenceCounter > 0,
          "qel/sprites/Animator.cpp: release: Assertion `a->referenceCounter > 0' failed.\n");
  if (--a->referenceCounter > 0) return false;
  delete a;
  return true;
}

void Animator::remove(Animation* a) {
  auto found = S.find(a);
  if (found == S.end()) {
    ++missedRemoveCount;
    return;
  }
  ++removeCount;
  ++removals;
  if (a->stopsEvents) {
    --eventsStopped;
    if (eventsStopped <= 0) setListening(silencedListeners, true);
    if (eventsStopped < 0) stop("Animator event stopped counter dropped below 0.\n");
  }
  S.erase(found);
  release(a);
}

void Animator::step(double now) {
  DeferredDeletion holdBack;
  const std::uint64_t removalsBefore = removals;
  // Held for the whole step: a hook of one stage may remove an animation
  // that a later stage still lists.
  Hold held(*this);
  held.list.reserve(S.size());
  std::vector<Due> toBegin, toStep, toFinish;
  toStep.reserve(S.size());
  std::size_t index = 0;
  for (Animation* a : S) {
    const bool due = now > a->start;
    if (due) {
      if (!a->started) toBegin.push_back({a->start, index, a});
      toStep.push_back({a->start, index, a});
    }
    const bool over = !a->endless && now > a->start + a->duration;
    if (over) toFinish.push_back({a->start + a->duration, index, a});
    if (due || over) held.keep(a);
    ++index;
  }
  std::sort(toBegin.begin(), toBegin.end());
  std::sort(toStep.begin(), toStep.end());
  std::sort(toFinish.begin(), toFinish.end());

  forEachHeld(toBegin, removalsBefore, [](Animation* a) {
    a->begin();
    a->started = true;
  });
  forEachHeld(toStep, removalsBefore, [now](Animation* a) {
    a->step(now);
    a->lastStep = now;
  });
  finishEach(toFinish, removalsBefore);
}

template <class List>
void Animator::finishEach(const List& list, std::uint64_t removalsBefore) {
  // The finishing walk's own removals need no look into S; only those that
  // finish hooks make do.
  std::uint64_t known = removalsBefore;
  forEachHeld(list, known, [&](Animation* a) {
    const bool onlyOwn = removals == known;
    a->finish();
    remove(a);
    if (onlyOwn && removals == known + 1) known = removals;
  });
}

void Animator::finishAll() {
  DeferredDeletion holdBack;
  Hold held(*this, S);
  finishEach(held.list, removals);
}

void Animator::clear() {
  {
    DeferredDeletion holdBack;
    Hold held(*this, S);
    for (Animation* a : held.list) remove(a);
  }
  // After the animations are gone: a destructor may have added another.
  require(S.size() == 0, "qel/sprites/Animator.cpp: clear: Assertion `S.size() == 0' failed.\n");
}

}  // namespace qel
