// Reads a whole world from a nested folder and draws it headlessly into a
// PNG file:
//
//   world_scene ASSETS OUT.png gl1|gl2
//
// ASSETS holds levels/garden/world.txt, the one file a game developer writes:
// a sprite sheet of four critters shown by three actors, a title in the font
// sheet that `fontsheet --export` made at build time, a score with its
// thousands grouped, a ground and a score panel as polygons in layers, and a
// sound. A file-system bank finds each resource next to the world file; the
// world links the actors to their sprite and the texts to their font by name.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "qel/macbank/MacFileSystemBank.h"
#include "qel/sprites/Integer.h"
#include "qel/sprites/RendererGL1.h"
#include "qel/sprites/RendererGL2.h"
#include "qel/sprites/World.h"
#include "support/GLContext.h"
#include "support/PngFile.h"

namespace {

constexpr int kWidth = 400, kHeight = 240;

std::unique_ptr<qel::Renderer> makeRenderer(const char* name) {
  if (std::strcmp(name, "gl1") == 0) return std::make_unique<qel::RendererGL1>();
  if (std::strcmp(name, "gl2") == 0) return std::make_unique<qel::RendererGL2>();
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  std::unique_ptr<qel::Renderer> renderer = argc == 4 ? makeRenderer(argv[3]) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "usage: %s ASSETS OUT.png gl1|gl2\n", argv[0]);
    return 2;
  }
  qel::GLContext gl(kWidth, kHeight);
  if (!gl.ok()) {
    std::fprintf(stderr, "%s\n", gl.error().c_str());
    return 1;
  }
  renderer->init();
  qel::currentRenderer = renderer.get();

  int score = 1234567;
  {
    qel::MacFileSystemBank bank;
    qel::World world;
    world.bank = &bank;
    world.initialize((std::string(argv[1]) + "/levels/garden/world.txt").c_str());
    dynamic_cast<qel::Integer*>(world.findNode("score"))->value = &score;
    // The world's own stub player says every source is busy, so this plays
    // nothing; a game installs an OpenALPlayer with initSound first.
    world.playSound("chime", 1);

    world.resize(kWidth, kHeight);
    // Images come premultiplied from the bank.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0.80f, 0.90f, 0.97f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    world.draw();
  }

  qel::currentRenderer = nullptr;
  if (!qel::writeFramePng(argv[2], gl)) {
    std::fprintf(stderr, "Could not write %s\n", argv[2]);
    return 1;
  }
  std::printf("%s: %dx%d\n", argv[2], gl.width(), gl.height());
  return 0;
}
