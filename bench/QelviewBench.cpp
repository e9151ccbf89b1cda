// Frame time of qelview's frame loop (the Viewer that the program runs, in a
// window or with --snapshot) on the headless context, once the world is
// loaded: the demo world at qelview's default size, and the big world of
// the world benchmarks at its own, each with RendererGL2 and RendererGL1.
// A frame is clearing, stepping the animations and drawing the world,
// timed to glFinish, in real time: llvmpipe rasterises on threads of its own,
// which the calling thread's CPU time leaves out.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "BigWorld.h"
#include "RendererChoice.h"
#include "Viewer.h"
#include "qel/math/Clock.h"
#include "support/GLContext.h"
#include "support/SilentPlayer.h"

namespace {

// The big world written once into a temporary folder.
struct BigWorldFiles {
  BigWorldFiles() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qelview-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir = pattern;
    written = !dir.empty() && qel::bench::writeBigWorld(dir);
  }
  ~BigWorldFiles() {
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
  bool written = false;
};

void frames(benchmark::State& state, bool big, bool gl1) {
  static BigWorldFiles bigWorld;
  if (big && !bigWorld.written) return state.SkipWithError("could not write the big world");
  const std::string path = big ? (bigWorld.dir / "world.txt").string() : QELVIEW_DEMO_WORLD;
  const int width = big ? qel::bench::kBigWorldView : 640;
  const int height = big ? qel::bench::kBigWorldView : 400;

  qel::GLContext gl(width, height);
  if (!gl.ok()) return state.SkipWithError(gl.error().c_str());
  RendererChoice renderer(gl1);
  qel::SilentPlayer player;
  Viewer viewer(path, &player, "");
  viewer.resize(width, height);
  while (!viewer.loadStep()) {
  }
  for (auto _ : state) {
    viewer.drawFrame(qel::currentTime());
    glFinish();
  }
}

}  // namespace

BENCHMARK_CAPTURE(frames, demoGL2, false, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(frames, demoGL1, false, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(frames, bigWorldGL2, true, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(frames, bigWorldGL1, true, true)->Unit(benchmark::kMillisecond)->UseRealTime();
