/*
 * Loads and draws a world in one straight run, with no event loop, and times the frames drawn
 * after loading. The GL context is made first and outlives the renderer and the viewer, which need
 * it to release what they hold.
 */
#define GL_GLEXT_PROTOTYPES
#include "Snapshot.h"

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "DataDirectory.h"
#include "Options.h"
#include "RendererChoice.h"
#include "Viewer.h"
#include "qel/core/Stop.h"
#include "qel/math/Clock.h"
#include "support/GLContext.h"
#include "support/PngFile.h"
#include "support/SilentPlayer.h"

namespace {

// Takes a copy to sort, which must not be empty. For 9, 2, 5, 3 the middle index is 2 and the
// result (3 + 5) / 2 = 4.
double medianOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int runSnapshot(const Options& options) {
  qel::GLContext gl(options.width, options.height);
  if (!gl.ok()) qel::stop("qelview: %s\n", gl.error().c_str());
  RendererChoice renderer(options.gl1);
  qel::SilentPlayer player;
  std::vector<double> milliseconds;
  {
    Viewer viewer(options.world, &player, progressFontPath());
    viewer.resize(options.width, options.height);
    // Draws before each step, so the progress is also shown before the first piece.
    do viewer.drawFrame(qel::steadyTime());
    while (!viewer.loadStep());
    for (int i = 0; i < options.frames; ++i) {
      const auto start = std::chrono::steady_clock::now();
      viewer.drawFrame(qel::steadyTime());
      // Waits until GL has carried out the frame; without it the clock would measure little more
      // than handing over the commands.
      glFinish();
      const std::chrono::duration<double, std::milli> took =
          std::chrono::steady_clock::now() - start;
      milliseconds.push_back(took.count());
    }
  }
  if (options.frames > 1)
    std::printf("%s: median frame time %.3f ms over %d frames (%s)\n", options.world.c_str(),
                medianOf(milliseconds), options.frames, renderer.name());

  if (!qel::writeFramePng(options.snapshot.c_str(), gl))
    qel::stop("qelview: could not write %s\n", options.snapshot.c_str());
  return 0;
}
