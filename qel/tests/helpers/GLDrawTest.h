#pragma once

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "qel/image/Texture2D.h"
#include "qel/math/MatrixBuilders.h"
#include "qel/sprites/RendererGL1.h"
#include "qel/sprites/RendererGL2.h"
#include "support/GLContext.h"

namespace qel::test {

struct RendererKind {
  const char* name;
  std::function<std::unique_ptr<Renderer>()> make;
};

inline void PrintTo(const RendererKind& kind, std::ostream* out) {
  *out << kind.name;
}

inline const RendererKind rendererKinds[] = {
    {"GL1", [] { return std::make_unique<RendererGL1>(); }},
    {"GL2", [] { return std::make_unique<RendererGL2>(); }},
};

// A 64 x 64 headless framebuffer, cleared to transparent, with the renderer
// of the test's parameter current (pixel coordinates, y up) and the blending
// the engine expects for premultiplied textures.
class GLDrawTest : public testing::TestWithParam<RendererKind> {
 protected:
  static constexpr int size = 64;

  void SetUp() override {
    ASSERT_TRUE(gl.ok()) << "no headless OpenGL context: " << gl.error();
    renderer = GetParam().make();
    renderer->init();
    renderer->projection = ortho(0, size, 0, size, -1, 1);
    currentRenderer = renderer.get();
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  void TearDown() override {
    currentRenderer = nullptr;
    renderer.reset();
  }

  // Uploads a sheet of columns x rows solid cells of cellWidth x cellHeight
  // texels; cell (column, row from the bottom) has colour number
  // row * columns + column, each an opaque primary (see letter()).
  static void fillCells(Texture2D& texture, int columns, int rows, int cellWidth, int cellHeight) {
    const int width = columns * cellWidth, height = rows * cellHeight;
    std::vector<unsigned char> pixels;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const GLContext::Rgba c = palette[(y / cellHeight * columns + x / cellWidth) % 4];
        pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
      }
    texture.initWithData(pixels.data(), width, height, 32);
  }

  // One letter per pixel of row y, x from 0: "RGBW" for the colours of
  // fillCells, '.' for transparent, '?' for anything else.
  std::string row(int y) const {
    std::string letters;
    for (int x = 0; x < size; ++x) letters += letter(gl.pixel(x, y));
    return letters;
  }

  // '.' for size pixels, then each run's letter from its start to its end.
  static std::string spans(std::initializer_list<std::tuple<int, int, char>> runs) {
    std::string letters(size, '.');
    for (const auto& [from, to, letter] : runs) letters.replace(from, to - from, to - from, letter);
    return letters;
  }

  static char letter(const GLContext::Rgba& p) {
    for (int i = 0; i < 4; ++i)
      if (p == palette[i]) return "RGBW"[i];
    return p == GLContext::Rgba{0, 0, 0, 0} ? '.' : '?';
  }

  static constexpr GLContext::Rgba palette[4] = {
      {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};

  GLContext gl{size, size};
  std::unique_ptr<Renderer> renderer;
};

}  // namespace qel::test
