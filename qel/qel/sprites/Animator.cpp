#include "qel/sprites/Animator.h"

#include <algorithm>
#include <cstddef>
#include <tuple>
#include <utility>

#include "qel/Stop.h"
#include "qel/sprites/Animation.h"
#include "qel/sprites/Listener.h"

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
  Hold(Animator& animator, std::vector<Animation*> animations)
      : animator(animator), animations(std::move(animations)) {
    for (Animation* a : this->animations) animator.retain(a);
  }
  ~Hold() {
    for (Animation* a : animations) animator.release(a);
  }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

  const std::vector<Animation*>& list() const { return animations; }

 private:
  Animator& animator;
  std::vector<Animation*> animations;
};

Animation* animationOf(Animation* a) { return a; }
Animation* animationOf(const Due& due) { return due.animation; }

// Calls hook on each animation of the list that the animator still holds
// when its turn comes; the caller holds them all.
template <class List, class Hook>
void forEachHeld(const Animator& animator, const List& list, Hook hook) {
  for (const auto& entry : list) {
    Animation* a = animationOf(entry);
    if (animator.S.count(a)) hook(a);
  }
}

}  // namespace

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
  if (a->stopsEvents) {
    --eventsStopped;
    if (eventsStopped <= 0) setListening(silencedListeners, true);
    if (eventsStopped < 0) stop("Animator event stopped counter dropped below 0.\n");
  }
  S.erase(found);
  release(a);
}

void Animator::step(double now) {
  std::vector<Due> toBegin, toStep, toFinish;
  std::size_t index = 0;
  for (Animation* a : S) {
    if (now > a->start) {
      if (!a->started) toBegin.push_back({a->start, index, a});
      toStep.push_back({a->start, index, a});
    }
    if (!a->endless && now > a->start + a->duration) {
      toFinish.push_back({a->start + a->duration, index, a});
    }
    ++index;
  }
  std::sort(toBegin.begin(), toBegin.end());
  std::sort(toStep.begin(), toStep.end());
  std::sort(toFinish.begin(), toFinish.end());

  // Held for the whole step: a hook of one stage may remove an animation
  // that a later stage still lists.
  Hold held(*this, {S.begin(), S.end()});
  forEachHeld(*this, toBegin, [](Animation* a) {
    a->begin();
    a->started = true;
  });
  forEachHeld(*this, toStep, [now](Animation* a) {
    a->step(now);
    a->lastStep = now;
  });
  forEachHeld(*this, toFinish, [this](Animation* a) {
    a->finish();
    remove(a);
  });
}

void Animator::finishAll() {
  Hold held(*this, {S.begin(), S.end()});
  forEachHeld(*this, held.list(), [this](Animation* a) {
    a->finish();
    remove(a);
  });
}

void Animator::clear() {
  {
    Hold held(*this, {S.begin(), S.end()});
    forEachHeld(*this, held.list(), [this](Animation* a) { remove(a); });
  }
  // After the animations are gone: a destructor may have added another.
  require(S.size() == 0, "qel/sprites/Animator.cpp: clear: Assertion `S.size() == 0' failed.\n");
}

}  // namespace qel
