/*
 * Tests how an Animator steps, finishes, removes and deletes the animations it holds, with time
 * under the test's control. Animations derived here write their hooks and their destruction to a
 * log, or act on the animator from inside a hook, and the tests compare the outcome with the order
 * they expect. Ownership goes by reference count: add takes a reference, removal gives it back,
 * and the last release deletes the animation. The fixture replaces the global clock before a test
 * makes its animations and puts the old one back after emptying the animator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "qel/sprites/Animation.h"
#include "qel/sprites/Animator.h"
#include "qel/sprites/Listener.h"
#include "qel/sprites/Node.h"

namespace qel {
namespace {

// Notes its hooks and its destruction, prefixed with its tag, in one log.
class Recorded : public Animation {
 public:
  // Without a duration the base class makes the animation endless; with one, even 0, it has an end
  // and finishes.
  Recorded(std::vector<std::string>* log, std::string tag, double delay)
      : Animation(delay), log(log), tag(std::move(tag)) {}
  Recorded(std::vector<std::string>* log, std::string tag, double delay, double duration)
      : Animation(delay, duration), log(log), tag(std::move(tag)) {}
  // Logged from the destructor, so a test sees the moment the last reference goes. The log is not
  // owned and must outlive the animation.
  ~Recorded() override { note("destroyed"); }

  void begin() override { note("begin"); }
  void update(double t) override { note("update " + std::to_string(t)); }
  void finish() override { note("finish"); }

  void note(const std::string& event) { log->push_back(tag + " " + event); }

  std::vector<std::string>* log;
  std::string tag;
};

// Animations made in these tests start from a clock that only moves when the
// test says so.
class AnimatorTest : public testing::Test {
 protected:
  // The clock's reading when a test begins; a new animation starts at this plus its delay.
  static constexpr double T = 1000.0;

  void SetUp() override {
    now = T;
    // The clock is a plain function pointer, so the lambda cannot capture anything; that is why
    // now is a static member.
    Animation::clock = [] { return now; };
  }
  void TearDown() override {
    // Emptied before the clock is put back, so that destructors run here still see the test's
    // clock.
    animator.clear();
    Animation::clock = savedClock;
  }

  // The animation comes back with a reference count of 0: the first add or retain takes a
  // reference, and giving up the last one deletes it. After a step that ends it, the pointer must
  // not be used unless the test retained it.
  Recorded* make(const std::string& tag, double delay, double duration) {
    return new Recorded(&log, tag, delay, duration);
  }
  Recorded* makeEndless(const std::string& tag, double delay) {
    return new Recorded(&log, tag, delay);
  }
  // Hands over the log and leaves it empty, so each check covers only what happened since the one
  // before.
  std::vector<std::string> takeLog() { return std::exchange(log, {}); }

  static double now;
  // Initialized while the fixture is constructed, before SetUp installs the test's clock, so it
  // holds the one to restore.
  double (*savedClock)() = Animation::clock;
  std::vector<std::string> log;
  // For silencing; they outlive what the animator holds.
  Listener first, second;
  Animator animator;
};

double AnimatorTest::now = 0.0;

// std::to_string writes six decimals, so a progress of 0.5 is compared as the text "a update
// 0.500000".
std::string update(const std::string& tag, double t) {
  return tag + " update " + std::to_string(t);
}

TEST_F(AnimatorTest, TakesItsStartFromTheClockAndRunsItsCourse) {
  Recorded* a = make("a", 0.5, 2.0);
  EXPECT_EQ(a->start, T + 0.5);
  EXPECT_EQ(a->lastStep, T + 0.5);
  EXPECT_FALSE(a->endless);
  animator.add(a);
  EXPECT_EQ(a->referenceCounter, 1);

  animator.step(T + 0.5);  // not strictly after the start
  EXPECT_TRUE(takeLog().empty());
  EXPECT_FALSE(a->started);

  // One of the two seconds has passed since the start at T + 0.5, so the progress is 1 / 2 = 0.5.
  animator.step(T + 1.5);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"a begin", update("a", 0.5)}));
  EXPECT_TRUE(a->started);
  EXPECT_EQ(a->lastStep, T + 1.5);

  // The end at T + 2.5 is behind: 2.1 / 2 = 1.05 is held to 1, finish follows, and the removal
  // gives up the only reference. From here on a points to a deleted object.
  animator.step(T + 2.6);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{update("a", 1), "a finish", "a destroyed"}));
  EXPECT_TRUE(animator.S.empty());
  EXPECT_EQ(animator.removeCount, 1);
}

TEST_F(AnimatorTest, AnEndlessAnimationIsSteppedWithZeroAndNeverFinishes) {
  Recorded* a = makeEndless("a", 0.0);
  EXPECT_TRUE(a->endless);
  EXPECT_EQ(a->duration, 0.0);
  animator.add(a);
  // begin comes once, on the first step; after that the progress stays 0 however late the step is.
  for (double later : {1.0, 100.0, 1e6}) animator.step(T + later);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"a begin", update("a", 0), update("a", 0),
                                                 update("a", 0)}));
  EXPECT_EQ(animator.S.count(a), 1u);
}

TEST_F(AnimatorTest, ProgressIsHeldBetweenZeroAndOne) {
  struct Case {
    double duration;
    double now;
    double t;
  };
  // The raw shares are -1 / 2, 0.5 / 2 and 9 / 2, held to 0, 0.25 and 1. A duration of 0 must give
  // 0 and not the result of a division by zero.
  for (const Case& c : {Case{2.0, T - 1.0, 0.0}, Case{2.0, T + 0.5, 0.25}, Case{2.0, T + 9.0, 1.0},
                        Case{0.0, T + 9.0, 0.0}}) {
    log.clear();  // the last case's destruction
    Recorded a(&log, "a", 0.0, c.duration);
    // Stepped directly, with no animator: only the update is logged, because begin and finish are
    // the animator's to call.
    a.step(c.now);
    EXPECT_EQ(takeLog(), std::vector<std::string>{update("a", c.t)}) << c.duration << " " << c.now;
  }
}

// S is ordered by address; starts are given against that order so that only
// the times can explain the order of the hooks.
TEST_F(AnimatorTest, HooksComeInTheOrderOfTheirTimesThenOfS) {
  std::vector<Recorded*> made;
  for (const char* tag : {"a", "b", "c", "d"}) made.push_back(make(tag, 0, 0));
  // Puts the vector in the order of S, wherever the allocator placed the objects. The tags are
  // read back in this order below, so a stands for the first in S and d for the last.
  std::sort(made.begin(), made.end());
  // Later in S starts earlier; the last two start together and end apart.
  made[0]->start = T + 3;
  made[0]->duration = 1;  // ends at T + 4
  made[1]->start = T + 2;
  made[1]->duration = 3;  // ends at T + 5
  made[2]->start = T + 1;
  made[2]->duration = 2.5;  // ends at T + 3.5
  made[3]->start = T + 1;
  made[3]->duration = 1.5;  // ends at T + 2.5
  for (Recorded* a : made) animator.add(a);
  const std::string a = made[0]->tag, b = made[1]->tag, c = made[2]->tag, d = made[3]->tag;

  // Every span lies between the two steps: all hooks come in one call,
  // every begin before every step before every finish.
  animator.step(T + 10);
  // Begins go by start: c and d tie at T + 1 and keep their order in S, then b at T + 2 and a at T
  // + 3. The updates follow the same order. Finishes go by end: d at T + 2.5, c at T + 3.5, a at T
  // + 4, b at T + 5.
  EXPECT_EQ(takeLog(), (std::vector<std::string>{
                           c + " begin", d + " begin", b + " begin", a + " begin",
                           update(c, 1), update(d, 1), update(b, 1), update(a, 1),
                           d + " finish", c + " finish", a + " finish", b + " finish",
                           // deleted as the step returns, in the order of S
                           a + " destroyed", b + " destroyed", c + " destroyed",
                           d + " destroyed"}));
}

TEST_F(AnimatorTest, EventStoppingAnimationsSilenceTheListenersWhileHeld) {
  animator.silencedListeners = {&first, &second};
  auto listening = [&] { return std::vector<bool>{first.listening, second.listening}; };
  const std::vector<bool> silenced{false, false}, heard{true, true};

  animator.add(makeEndless("quiet", 0));
  EXPECT_EQ(listening(), heard);

  Recorded* byTime = make("byTime", 0, 1);
  // Set before add, because the flag is counted on adding and again on removal; changing it in
  // between would unbalance eventsStopped.
  byTime->stopsEvents = true;
  Recorded* byRemove = makeEndless("byRemove", 0);
  byRemove->stopsEvents = true;
  animator.add(byTime);
  animator.add(byRemove);
  // Silence is counted, one for each animation that stops events, and the listeners hear again
  // only when the count is back at 0.
  EXPECT_EQ(animator.eventsStopped, 2);
  EXPECT_EQ(listening(), silenced);

  animator.step(T + 2);  // byTime ends; byRemove still holds them
  EXPECT_EQ(animator.eventsStopped, 1);
  EXPECT_EQ(listening(), silenced);
  animator.remove(byRemove);
  EXPECT_EQ(animator.eventsStopped, 0);
  EXPECT_EQ(listening(), heard);

  // After the count has returned to 0, a second round must silence and restore the listeners just
  // as the first did.
  Recorded* again = make("again", 0, 1);
  again->stopsEvents = true;
  animator.add(again);
  EXPECT_EQ(listening(), silenced);
  animator.step(T + 2);
  EXPECT_EQ(listening(), heard);
}

// Runs a callback from its finish.
class Finishing : public Animation {
 public:
  Finishing(double duration, std::function<void()> onFinish)
      : Animation(0, duration), onFinish(std::move(onFinish)) {}
  void finish() override { onFinish(); }
  std::function<void()> onFinish;
};

// A transition whose finish deletes a node it silences (a dialog closing):
// the node leaves the list, the others hear again.
TEST_F(AnimatorTest, AFinishMayDeleteASilencedNode) {
  for (const bool plainDelete : {false, true}) {
    SCOPED_TRACE(plainDelete ? "delete" : "deleteChild");
    Node root;
    auto* dialog = new Node;
    root.addChild(dialog);
    animator.silencedListeners = {&first, dialog, &second};
    // The lambda captures by reference, which holds because the step that runs it comes before the
    // end of this pass, while root and dialog still exist.
    auto* closing = new Finishing(1, [&] {
      if (plainDelete)
        delete dialog;
      else
        root.deleteChild(dialog);
    });
    closing->stopsEvents = true;
    animator.add(closing);
    animator.step(T + 2);
    // Holds after the plain delete too: the node has to leave its parent as it dies, or root would
    // keep a dangling child.
    EXPECT_TRUE(root.children.empty());
    // A deleted node still listed here would be a dangling pointer at the moment the listeners are
    // made to hear again.
    EXPECT_EQ(animator.silencedListeners, (std::vector<Listener*>{&first, &second}));
    EXPECT_TRUE(first.listening && second.listening);
  }
}

TEST_F(AnimatorTest, ARetainedAnimationOutlivesItsRemoval) {
  Recorded* a = make("a", 0, 1);
  animator.add(a);
  // A second reference beside the animator's. The removal after the finish takes the count from 2
  // to 1, so the object stays usable until the release below, which returns true because it
  // deletes it.
  animator.retain(a);
  animator.step(T + 2);
  EXPECT_EQ(a->referenceCounter, 1);
  EXPECT_TRUE(animator.S.empty());
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"a begin", update("a", 1), "a finish"}));
  EXPECT_TRUE(animator.release(a));
  EXPECT_EQ(takeLog(), std::vector<std::string>{"a destroyed"});
}

TEST_F(AnimatorTest, RemovingAnAnimationNotHeldOnlyCountsAMiss) {
  animator.silencedListeners = {&first};
  Recorded* held = makeEndless("held", 0);
  held->stopsEvents = true;
  animator.add(held);
  Recorded* stranger = makeEndless("stranger", 0);
  stranger->stopsEvents = true;
  // Gives the stranger a reference that a mistaken remove would take away, deleting it.
  animator.retain(stranger);

  // The stranger stops events too, so a remove that did not check S first would bring
  // eventsStopped to 0 and let the listener hear while held still silences it.
  animator.remove(stranger);
  EXPECT_EQ(animator.missedRemoveCount, 1);
  EXPECT_EQ(animator.removeCount, 0);
  EXPECT_EQ(animator.eventsStopped, 1);
  EXPECT_FALSE(first.listening);
  EXPECT_EQ(stranger->referenceCounter, 1);
  EXPECT_EQ(animator.S.size(), 1u);
  EXPECT_TRUE(takeLog().empty());
  animator.release(stranger);
}

TEST_F(AnimatorTest, AddingTwiceCountsTwiceButHoldsOnce) {
  Recorded* a = makeEndless("a", 0);
  a->stopsEvents = true;
  animator.add(a);
  // S is a set and keeps one entry, but the reference and the event stop are counted again.
  animator.add(a);
  EXPECT_EQ(animator.addCount, 2);
  EXPECT_EQ(a->referenceCounter, 2);
  EXPECT_EQ(animator.eventsStopped, 2);
  EXPECT_EQ(animator.S.size(), 1u);
  // One remove takes the animation out of S and gives back one of its two references; the other
  // has to be released by hand.
  animator.remove(a);
  EXPECT_EQ(a->referenceCounter, 1);
  animator.release(a);
}

TEST_F(AnimatorTest, FinishAllFinishesEveryAnimationAndClearFinishesNone) {
  animator.silencedListeners = {&first};
  for (bool finishing : {true, false}) {
    Recorded* a = makeEndless("a", 0);
    // It starts at T + 5 while the clock stays at T, so finishAll must call finish on an animation
    // that had neither begin nor update.
    Recorded* b = make("b", 5, 1);  // not even begun
    b->stopsEvents = true;
    animator.add(a);
    animator.add(b);
    finishing ? animator.finishAll() : animator.clear();
    std::vector<std::string> events = takeLog();
    // Which of the two comes first depends on their addresses, so the events are compared in
    // sorted order.
    std::sort(events.begin(), events.end());
    if (finishing) {
      EXPECT_EQ(events, (std::vector<std::string>{"a destroyed", "a finish", "b destroyed",
                                                  "b finish"}));
    } else {
      EXPECT_EQ(events, (std::vector<std::string>{"a destroyed", "b destroyed"}));
    }
    EXPECT_TRUE(animator.S.empty());
    EXPECT_EQ(animator.eventsStopped, 0);
    EXPECT_TRUE(first.listening);
  }
}

// Hooks that change the animator: one that removes an animation still due in
// the same step, and one that adds a new one.
class Meddling : public Recorded {
 public:
  using Recorded::Recorded;
  void begin() override {
    Recorded::begin();
    // The exchange clears the pointer before the call, so each meddling happens once and no
    // pointer to an animation that may get deleted stays behind.
    if (victim) animator->remove(std::exchange(victim, nullptr));
    if (newcomer) animator->add(std::exchange(newcomer, nullptr));
  }
  void finish() override {
    Recorded::finish();
    if (lateVictim) animator->remove(std::exchange(lateVictim, nullptr));
  }
  Animator* animator = nullptr;
  Animation* victim = nullptr;
  Animation* lateVictim = nullptr;
  Animation* newcomer = nullptr;
};

TEST_F(AnimatorTest, AHookMayRemoveAndAddAnimations) {
  auto* meddler = new Meddling(&log, "m", 0.5, 1);
  meddler->animator = &animator;
  Recorded* victim = make("v", 1, 1);  // due for all three hooks after the meddler's begin
  Recorded* lateVictim = make("w", 1, 2);  // ends after the meddler
  Recorded* newcomer = make("n", 0, 1);
  meddler->victim = victim;
  meddler->lateVictim = lateVictim;
  meddler->newcomer = newcomer;
  animator.add(meddler);
  animator.add(victim);
  animator.add(lateVictim);

  // The meddler begins first, at T + 0.5, and removes v before any of v's hooks are due. Its
  // finish at T + 1.5 comes before w's end at T + 3, so w begins and updates but never finishes.
  // The newcomer's span, T to T + 1, has passed already, yet it gets no hook in the step that
  // added it.
  animator.step(T + 10);
  std::vector<std::string> events = takeLog();
  ASSERT_EQ(events.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 5),
            (std::vector<std::string>{"m begin", "w begin", update("m", 1), update("w", 1),
                                      "m finish"}));
  // The removed ones are deleted as the step returns, not under it.
  std::sort(events.begin() + 5, events.end());
  EXPECT_EQ(std::vector<std::string>(events.begin() + 5, events.end()),
            (std::vector<std::string>{"m destroyed", "v destroyed", "w destroyed"}));
  EXPECT_EQ(animator.S, std::set<Animation*>{newcomer});

  // The newcomer has been in S since the last step and now runs its whole course in one call.
  animator.step(T + 11);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"n begin", update("n", 1), "n finish",
                                                 "n destroyed"}));

  // Each removes the other when it finishes: whichever comes first in S.
  auto* x = new Meddling(&log, "x", 0);
  auto* y = new Meddling(&log, "y", 0);
  x->animator = y->animator = &animator;
  x->lateVictim = y;
  y->lateVictim = x;
  animator.add(x);
  animator.add(y);
  // Both are endless, so only finishAll finishes them. The first to finish removes the other,
  // whose own finish is then skipped: one finish and two destructions make three events.
  animator.finishAll();
  events = takeLog();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_TRUE(events[0] == "x finish" || events[0] == "y finish") << events[0];
  std::sort(events.begin() + 1, events.end());
  EXPECT_EQ(std::vector<std::string>(events.begin() + 1, events.end()),
            (std::vector<std::string>{"x destroyed", "y destroyed"}));
  EXPECT_TRUE(animator.S.empty());
}

TEST_F(AnimatorTest, PrintsStartDurationAndStopsEvents) {
  Recorded a(&log, "a", 0.5, 2.0);
  a.stopsEvents = true;
  // print ends without a newline and printLine adds one, so the two outputs run together on a
  // single line.
  testing::internal::CaptureStdout();
  a.print();
  a.printLine();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "start: 1000.500000 duration: 2.000000 stopsEvents: 1"
            "start: 1000.500000 duration: 2.000000 stopsEvents: 1\n");
}

// Adds an animation to the animator while being destroyed, so that clear
// cannot leave the animator empty.
class Haunting : public Animation {
 public:
  Haunting(Animator* animator) : Animation(0), animator(animator) {}
  // Runs inside clear, when the last reference goes; the animation added here leaves S with one
  // element where clear expects none.
  ~Haunting() override { animator->add(new Animation(0)); }
  Animator* animator;
};

TEST_F(AnimatorTest, ProgrammingErrorsStopTheProcess) {
  // EXPECT_EXIT runs its statement in a child process, so the damage done there does not reach
  // this animator. This animation was never added or retained, so its count is 0 and there is
  // nothing to release.
  EXPECT_EXIT(
      {
        Animation a(0);
        animator.release(&a);
      },
      testing::ExitedWithCode(1), "release: Assertion `a->referenceCounter > 0' failed");
  // The flag was off when add counted, so eventsStopped is still 0 and the removal takes it to -1.
  EXPECT_EXIT(
      {
        Animation* a = new Animation(0);
        animator.add(a);
        a->stopsEvents = true;
        animator.remove(a);
      },
      testing::ExitedWithCode(1), "^Animator event stopped counter dropped below 0.\n$");
  EXPECT_EXIT(
      {
        animator.add(new Haunting(&animator));
        animator.clear();
      },
      testing::ExitedWithCode(1), "clear: Assertion `S.size\\(\\) == 0' failed");
}

}  // namespace
}  // namespace qel
