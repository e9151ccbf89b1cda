// What each input binding costs a game per event, the SDL2 binding beside
// the GLUT binding, each handing the same events to the same listeners: a
// plain listener (the binding's own work) and a world of 100 listening
// nodes (the walk a game pays for too). GLUT's redisplay request is made a
// no-op, SDL's events are built in memory: neither needs a window. Then the
// frame loop's cap, in a real window (it needs a display: under xvfb-run).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include <SDL.h>

#include <GL/gl.h>
#include <time.h>

#include "qel/math/Clock.h"
#include "qel/sdl/SdlInput.h"
#include "qel/sdl/SdlLoop.h"
#include "qel/sdl/SdlWindow.h"
#include "qel/sprites/Glut.h"
#include "qel/sprites/GlutInput.h"
#include "qel/sprites/Node.h"
#include "qel/sprites/World.h"

namespace {

class NoRedisplay : public qel::Glut {
 public:
  void postRedisplay() override {}
  int windowWidth() override { return 640; }
  int windowHeight() override { return 480; }
};

// A world of 100 plain nodes under 10 layers, its view the window's.
struct Scene {
  Scene() {
    world.viewWidth = 640;
    world.viewHeight = 480;
    for (int i = 0; i < 10; ++i) {
      auto* layer = new qel::Node;
      for (int j = 0; j < 10; ++j) layer->addChild(new qel::Node);
      world.addChild(layer);
    }
  }
  ~Scene() {
    for (qel::Node* layer : std::vector<qel::Node*>(world.children)) {
      for (qel::Node* node : std::vector<qel::Node*>(layer->children)) layer->deleteChild(node);
      world.deleteChild(layer);
    }
  }
  qel::World world;
};

// What a row hands its events to (arg world): a plain listener (0) or the
// world of 100 nodes (1).
struct Listeners {
  explicit Listeners(benchmark::State& state)
      : target(state.range(0) ? static_cast<qel::Listener*>(&scene.world) : &plain) {}
  qel::Listener plain;
  Scene scene;
  qel::Listener* target;
};

// The GLUT binding handing its callbacks to the row's listener, its
// redisplay request a no-op, for the life of this object.
struct GlutRow {
  explicit GlutRow(benchmark::State& state) : listeners(state) {
    qel::Glut::install(&glut);
    qel::setCurrentListener(listeners.target);
  }
  ~GlutRow() {
    qel::setCurrentListener(nullptr);
    qel::Glut::install(nullptr);
  }
  NoRedisplay glut;
  Listeners listeners;
};

// The SDL2 binding handing its events to the row's listener.
struct SdlRow {
  explicit SdlRow(benchmark::State& state) : listeners(state) {
    input.setCurrentListener(listeners.target);
  }
  void handle(const SDL_Event& event) { input.handle(event, 640, 480, 640, 480); }
  Listeners listeners;
  qel::SdlInput input;
};

// A key pressed and released: GLUT's keyboard and keyboard-up callbacks.
void glutKey(benchmark::State& state) {
  GlutRow row(state);
  for (auto _ : state) {
    qel::keyboardCallback('a', 10, 10);
    qel::keyboardUpCallback('a', 10, 10);
  }
}
BENCHMARK(glutKey)->Arg(0)->Arg(1)->ArgName("world");

// The same key on SDL2: its key-down, text and key-up events.
void sdlKey(benchmark::State& state) {
  SdlRow row(state);
  SDL_Event down{}, text{}, up{};
  down.type = SDL_KEYDOWN;
  down.key.keysym.scancode = SDL_SCANCODE_A;
  down.key.keysym.sym = SDLK_a;
  up = down;
  up.type = SDL_KEYUP;
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "a", sizeof text.text.text);
  for (auto _ : state) {
    row.handle(down);
    row.handle(text);
    row.handle(up);
  }
}
BENCHMARK(sdlKey)->Arg(0)->Arg(1)->ArgName("world");

// A click: press and release of the left button.
void glutClick(benchmark::State& state) {
  GlutRow row(state);
  for (auto _ : state) {
    qel::mouseCallback(0, 0, 100, 100);
    qel::mouseCallback(0, 1, 100, 100);
  }
}
BENCHMARK(glutClick)->Arg(0)->Arg(1)->ArgName("world");

void sdlClick(benchmark::State& state) {
  SdlRow row(state);
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = press.button.y = 100;
  SDL_Event release = press;
  release.type = SDL_MOUSEBUTTONUP;
  for (auto _ : state) {
    row.handle(press);
    row.handle(release);
  }
}
BENCHMARK(sdlClick)->Arg(0)->Arg(1)->ArgName("world");

double processorSeconds() {
  timespec now;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec + now.tv_nsec * 1e-9;
}

// A second of frames of a window cleared each frame, capped at 60 a second
// without vsync: the frames a second it holds and the share of one core it
// takes meanwhile.
void sdlFrameCap(benchmark::State& state) {
  std::string why;
  auto window = qel::SdlWindow::open({.title = "bench_input", .width = 320, .height = 200,
                                      .vsync = false},
                                     &why);
  if (!window) return state.SkipWithError(why.c_str());
  qel::SdlInput input;
  qel::SdlLoop loop;
  loop.frameCap = 60;
  int frames = 0;
  loop.draw = [&] {
    glClear(GL_COLOR_BUFFER_BIT);
    if (++frames % 60 == 0) loop.quit();
  };
  double wall = 0, processor = 0;
  for (auto _ : state) {
    const double startedWall = qel::steadyTime(), startedProcessor = processorSeconds();
    loop.run(*window, input);
    wall += qel::steadyTime() - startedWall;
    processor += processorSeconds() - startedProcessor;
  }
  state.counters["framesPerSecond"] = frames / wall;
  state.counters["coreShare"] = processor / wall;
}
BENCHMARK(sdlFrameCap)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
