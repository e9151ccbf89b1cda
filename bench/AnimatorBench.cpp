// Stepping an animator that holds 10,000 animations, a tenth of them
// stopping events while they run.
#include <benchmark/benchmark.h>

#include <vector>

#include "qel/sprites/Animation.h"
#include "qel/sprites/Animator.h"
#include "qel/sprites/Listener.h"

namespace {

constexpr int kAnimations = 10000;
constexpr double kStart = 1000.0;
constexpr double kFrame = 1.0 / 60.0;

double fakeNow = kStart;

// Moves something, as a game's animation would.
class Slide : public qel::Animation {
 public:
  Slide(double delay, double duration) : Animation(delay, duration) {}
  void update(double t) override { x = 100.0 * t; }
  double x = 0.0;
};

struct Scene {
  // Starts spread over the first second; every animation lasts `duration`.
  explicit Scene(double duration) {
    qel::Animation::clock = [] { return fakeNow; };
    animator.silencedListeners = {&listeners[0], &listeners[1], &listeners[2]};
    for (int i = 0; i < kAnimations; ++i) add(i, (i % 1000) * 0.001, duration);
  }
  ~Scene() { animator.clear(); }

  void add(int i, double delay, double duration) {
    auto* slide = new Slide(delay, duration);
    slide->stopsEvents = i % 10 == 0;
    animator.add(slide);
  }

  qel::Listener listeners[3];
  qel::Animator animator;
};

// Every animation begun and none ending: the cost of one frame's step.
void stepAnimator(benchmark::State& state) {
  fakeNow = kStart;
  Scene scene(1e9);
  double now = kStart + 2.0;
  scene.animator.step(now);  // all begin
  for (auto _ : state) {
    now += kFrame;
    scene.animator.step(now);
  }
  state.counters["animations"] = double(scene.animator.S.size());
}
BENCHMARK(stepAnimator)->Unit(benchmark::kMillisecond);

// Each animation lasts a second, so about one in sixty ends at every frame and
// is replaced by a new one: the step also finishes, removes and deletes, and
// the program adds.
void stepAnimatorWithTurnover(benchmark::State& state) {
  fakeNow = kStart;
  Scene scene(1.0);
  double now = kStart;
  int made = kAnimations;
  for (auto _ : state) {
    now += kFrame;
    fakeNow = now;
    const std::size_t before = scene.animator.S.size();
    scene.animator.step(now);
    for (std::size_t i = scene.animator.S.size(); i < before; ++i) scene.add(made++, 0.0, 1.0);
  }
  state.counters["animations"] = double(scene.animator.S.size());
}
BENCHMARK(stepAnimatorWithTurnover)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
