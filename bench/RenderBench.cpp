// Sprite drawing through both renderers beside the same quads drawn with raw
// GL calls, on the headless context; and ear-clipping a large outline.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <vector>

#include "RawQuadProgram.h"
#include "support/GLContext.h"
#include "qel/image/Texture2D.h"
#include "qel/math/MatrixBuilders.h"
#include "qel/math/MatrixMath.h"
#include "qel/sprites/Polygon.h"
#include "qel/sprites/RendererGL1.h"
#include "qel/sprites/RendererGL2.h"

namespace {

constexpr int kSprites = 10000;
constexpr int kViewSize = 256;

// One sprite: where it goes, which of the 4 x 4 frames it shows, its tint.
struct Sprite {
  Mat4 matrix;
  Mat3 texMatrix;
  qel::Color color;
};

std::vector<Sprite> makeSprites() {
  std::vector<Sprite> sprites(kSprites);
  for (int i = 0; i < kSprites; ++i) {
    Sprite& s = sprites[i];
    s.matrix = translation({double(i * 7 % (kViewSize - 8)), double(i * 13 % (kViewSize - 8)), 0}) *
               scaling({8, 8, 1});
    s.texMatrix[0] = s.texMatrix[4] = 0.25;
    s.texMatrix[6] = (i % 4) * 0.25;
    s.texMatrix[7] = (i / 4 % 4) * 0.25;
    s.color = qel::Color(1, 1 - (i % 5) * 0.1, 1, 1);
  }
  return sprites;
}

// A headless context with a 64 x 64 sheet and the sprites to draw from it.
struct Scene {
  qel::GLContext gl{kViewSize, kViewSize};
  qel::Texture2D sheet;
  std::vector<Sprite> sprites = makeSprites();
  Mat4 projection = ortho(0, kViewSize, 0, kViewSize, -1, 1);

  bool open(benchmark::State& state) {
    if (!gl.ok()) {
      state.SkipWithError(gl.error().c_str());
      return false;
    }
    std::vector<unsigned char> pixels(64 * 64 * 4);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 31);
    sheet.initWithData(pixels.data(), 64, 64, 32);
    return true;
  }
};

// The machine is shared: the fastest repetition is the one least disturbed.
double fastest(const std::vector<double>& times) {
  return *std::min_element(times.begin(), times.end());
}

// CPU time is the drawing thread's: the renderer's and the driver's work per
// draw, without the rasterizer threads of llvmpipe (the wall time has those).
void drawSettings(benchmark::internal::Benchmark* benchmark) {
  benchmark->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
}

template <class RendererType>
void BM_SpritesThroughRenderer(benchmark::State& state) {
  Scene scene;
  if (!scene.open(state)) return;
  RendererType renderer;
  renderer.init();
  renderer.projection = scene.projection;
  for (auto _ : state) {
    for (Sprite& s : scene.sprites)
      renderer.draw(nullptr, s.matrix, s.texMatrix, s.color, &scene.sheet);
    glFinish();
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK_TEMPLATE(BM_SpritesThroughRenderer, qel::RendererGL2)->Apply(drawSettings);
BENCHMARK_TEMPLATE(BM_SpritesThroughRenderer, qel::RendererGL1)->Apply(drawSettings);

// What a program would write by hand for the same picture: the same shader
// and buffers, set up once, then per sprite only its uniforms and one draw.
void BM_SpritesRawGL(benchmark::State& state) {
  Scene scene;
  if (!scene.open(state)) return;
  const RawQuadProgram raw(scene.sheet.getGLName());
  for (auto _ : state) {
    for (Sprite& s : scene.sprites) {
      raw.setColor(s.color);
      raw.draw(scene.projection * s.matrix, s.texMatrix);
    }
    glFinish();
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_SpritesRawGL)->Apply(drawSettings);

// A simple star-shaped outline, counter-clockwise, with alternating radii so
// that half of its corners are reflex.
void BM_TriangulateSimplePolygon(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<Vec2> outline;
  for (int i = 0; i < n; ++i) {
    const double angle = 2 * std::numbers::pi * i / n, radius = i % 2 ? 60 : 100;
    outline.push_back({radius * std::cos(angle), radius * std::sin(angle)});
  }
  qel::Polygon polygon;
  for (auto _ : state) {
    polygon.setVertices(outline);
    polygon.buildMesh();
    benchmark::DoNotOptimize(polygon.mesh->indices.get());
  }
  if (polygon.mesh->elementCount != n - 2) state.SkipWithError("outline not fully triangulated");
}
BENCHMARK(BM_TriangulateSimplePolygon)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", fastest);

}  // namespace
