// Frames of many sprites from one sheet, on llvmpipe: through RendererGL2 in
// one run (as a world draws its frame) and one by one, beside SDL2's batched
// renderer (its "opengl" driver on an EGL context of the same kind, made by
// its offscreen video driver), SFML's vertex array (on a GLX context of an X
// display: run under xvfb-run) and the fill floor, the same quads already in
// a buffer and drawn with one call. Upright sprites sit unscaled on whole
// pixels, where every side samples nearest (SDL's and SFML's default, the
// engine's choice there); turned ones are sampled linearly by all.
//
// Each row reports a hash of its last frame's pixels (bottom row first) as
// "picture": equal hashes are byte-identical frames.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <SFML/Graphics.hpp>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "qel/image/Texture2D.h"
#include "qel/math/MatrixBuilders.h"
#include "qel/math/MatrixMath.h"
#include "qel/sprites/RendererGL2.h"
#include "qel/sprites/Sprite.h"
#include "GlxCurrent.h"
#include "support/GLContext.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kSheet = 256;  // 8 x 8 frames of 32 x 32 texels
constexpr int kFrame = 32;   // and each sprite drawn 32 x 32 pixels

struct Sprite {
  double x, y, angle;  // centre in pixels, turn in radians
  int frame;
  std::uint8_t r, g, b, a;
};

// Tints are whole bytes, which every side takes exactly.
std::vector<Sprite> makeSprites(int count, bool upright) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<Sprite> sprites(static_cast<size_t>(count));
  for (Sprite& s : sprites) {
    s.x = unit(random) * kWidth;
    s.y = unit(random) * kHeight;
    s.angle = unit(random) * 2 * std::numbers::pi;
    s.frame = static_cast<int>(random() % 64);
    s.r = std::uint8_t(random()), s.g = std::uint8_t(random()), s.b = std::uint8_t(random());
    s.a = 255;
    if (upright) s.x = std::floor(s.x), s.y = std::floor(s.y), s.angle = 0;
  }
  return sprites;
}

bool upright(const benchmark::State& state) {
  return state.range(1) != 0;
}

std::vector<Sprite> makeSprites(const benchmark::State& state) {
  return makeSprites(static_cast<int>(state.range(0)), upright(state));
}

// Opaque-cornered blobs with soft edges, premultiplied.
std::vector<unsigned char> sheetPixels() {
  std::vector<unsigned char> pixels;
  for (int y = 0; y < kSheet; ++y)
    for (int x = 0; x < kSheet; ++x) {
      const double dx = x % kFrame - 15.5, dy = y % kFrame - 15.5;
      const int alpha = std::max(0, 255 - static_cast<int>(std::sqrt(dx * dx + dy * dy) * 8));
      pixels.insert(pixels.end(),
                    {static_cast<unsigned char>(alpha * (x / kFrame) / 8),
                     static_cast<unsigned char>(alpha * (y / kFrame) / 8),
                     static_cast<unsigned char>(alpha), static_cast<unsigned char>(alpha)});
    }
  return pixels;
}

Mat4 spriteMatrix(const Sprite& s) {
  return translation({s.x, s.y, 0}) * rotationZ(s.angle) * scaling({kFrame, kFrame, 1}) *
         translation({-0.5, -0.5, 0});
}

// The texture matrix of frame `frame` of the sheet's 8 x 8 frames.
Mat3 frameMatrix(int frame) {
  qel::Sprite sheet;
  sheet.numberOfColumns = kSheet / kFrame;
  sheet.numberOfRows = kSheet / kFrame;
  return sheet.frameTexMatrix(frame);
}

qel::Color tint(const Sprite& s) {
  return qel::Color(s.r / 255.0, s.g / 255.0, s.b / 255.0, s.a / 255.0);
}

// FNV-1a over the rows, bottom row first; rows given top first are read
// from the end.
double pictureHash(const std::vector<std::uint8_t>& pixels, bool topRowFirst) {
  std::uint32_t hash = 2166136261u;
  const std::size_t row = kWidth * 4;
  for (int y = 0; y < kHeight; ++y) {
    const std::size_t start = (topRowFirst ? kHeight - 1 - y : y) * row;
    for (std::size_t i = start; i < start + row; ++i) hash = (hash ^ pixels[i]) * 16777619u;
  }
  return hash;
}

void frameSettings(benchmark::internal::Benchmark* benchmark) {
  // Process CPU time counts llvmpipe's rasterising threads, where the fill is.
  benchmark->ArgNames({"sprites", "upright"})
      ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
      ->Unit(benchmark::kMillisecond)
      ->MeasureProcessCPUTime()
      ->UseRealTime();
}

// The headless context with blending for premultiplied textures and the sheet.
struct GLScene {
  qel::GLContext gl{kWidth, kHeight};
  qel::Texture2D sheet;
  std::vector<Sprite> sprites;

  bool open(benchmark::State& state) {
    if (!gl.ok()) {
      state.SkipWithError(gl.error().c_str());
      return false;
    }
    const std::vector<unsigned char> pixels = sheetPixels();
    sheet.initWithData(pixels.data(), kSheet, kSheet, 32);
    sprites = makeSprites(state);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0, 0, 0, 0);
    return true;
  }

  void report(benchmark::State& state) {
    state.counters["picture"] = pictureHash(gl.readPixels(), false);
    state.SetItemsProcessed(state.iterations() * state.range(0));
  }
};

void drawThroughRenderer(benchmark::State& state, bool inOneRun) {
  GLScene scene;
  if (!scene.open(state)) return;
  qel::RendererGL2 renderer;
  renderer.init();
  renderer.projection = ortho(0, kWidth, 0, kHeight, -1, 1);
  // What a node keeps: its matrices and colour, made before the frame.
  struct Placed {
    Mat4 matrix;
    Mat3 texMatrix;
    qel::Color color;
  };
  std::vector<Placed> placed;
  for (const Sprite& s : scene.sprites)
    placed.push_back({spriteMatrix(s), frameMatrix(s.frame), tint(s)});
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    if (inOneRun) renderer.beginDraws();
    for (const Placed& p : placed)
      renderer.draw(nullptr, p.matrix, p.texMatrix, p.color, &scene.sheet);
    if (inOneRun) renderer.endDraws();
    glFinish();
  }
  scene.report(state);
}

void BM_RendererGL2InOneRun(benchmark::State& state) {
  drawThroughRenderer(state, true);
}
BENCHMARK(BM_RendererGL2InOneRun)->Apply(frameSettings);

// Every draw outside a run switches programs: far slower, so not at 100,000.
void BM_RendererGL2OneByOne(benchmark::State& state) {
  drawThroughRenderer(state, false);
}
BENCHMARK(BM_RendererGL2OneByOne)
    ->ArgNames({"sprites", "upright"})
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// SDL2 as a game uses it: per sprite its tint and one copy, turned for turned
// sprites; SDL gathers the copies of one texture into one draw when the frame
// is flushed. Its rows run top down, so each copy is flipped to show the
// sheet the way up the engine does.
void BM_SDL2Renderer(benchmark::State& state) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return state.SkipWithError(SDL_GetError());
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_Window* window =
      SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  SDL_RendererInfo info{};
  if (renderer) SDL_GetRendererInfo(renderer, &info);
  if (!renderer || std::string(info.name) != "opengl") {
    state.SkipWithError(renderer ? "SDL chose another driver than opengl" : SDL_GetError());
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return;
  }
  SDL_Texture* sheet = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                         SDL_TEXTUREACCESS_STATIC, kSheet, kSheet);
  const std::vector<unsigned char> pixels = sheetPixels();
  SDL_UpdateTexture(sheet, nullptr, pixels.data(), kSheet * 4);
  SDL_SetTextureScaleMode(sheet, upright(state) ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(
      sheet, SDL_ComposeCustomBlendMode(
                 SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                 SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
  const auto finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  const std::vector<Sprite> sprites = makeSprites(state);
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    for (const Sprite& s : sprites) {
      SDL_SetTextureColorMod(sheet, s.r, s.g, s.b);
      SDL_SetTextureAlphaMod(sheet, s.a);
      const SDL_Rect source{s.frame % 8 * kFrame, s.frame / 8 * kFrame, kFrame, kFrame};
      const SDL_FRect target{float(s.x - kFrame / 2.0), float(kHeight - s.y - kFrame / 2.0),
                             float(kFrame), float(kFrame)};
      SDL_RenderCopyExF(renderer, sheet, &source, &target, -s.angle * 180 / std::numbers::pi,
                        nullptr, SDL_FLIP_VERTICAL);
    }
    SDL_RenderFlush(renderer);
    finish();
  }
  std::vector<std::uint8_t> picture(kWidth * kHeight * 4);
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, picture.data(), kWidth * 4);
  state.counters["picture"] = pictureHash(picture, true);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  SDL_DestroyTexture(sheet);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
}
BENCHMARK(BM_SDL2Renderer)->Apply(frameSettings);

// SFML as a game uses it for many sprites: each frame, every sprite's four
// corners (turned by its sf::Transform) and texels into one sf::VertexArray
// of quads, drawn with one call into a render texture.
//
// SFML 2.5 cannot open its display again once its last context is gone, so
// one render texture and sheet serve every run of the process. Its GLX
// context is made current only for its own runs: while it is, GLVND refuses
// the EGL contexts of the other rows.
struct SFMLStage {
  sf::RenderTexture target;
  sf::Texture sheet;
  bool ok = target.create(kWidth, kHeight) && sheet.create(kSheet, kSheet);
  bench::GlxCurrent glx;

  void enter() {
    glx.restore();
    target.setActive(true);
  }
  void leave() { glx.release(); }
};

void BM_SFMLVertexArray(benchmark::State& state) {
  if (!std::getenv("DISPLAY"))
    return state.SkipWithError("SFML needs an X display: run under xvfb-run -a");
  static SFMLStage* const stage = new SFMLStage;
  if (!stage->ok) return state.SkipWithError("SFML made no render texture");
  stage->enter();
  sf::RenderTexture& target = stage->target;
  sf::Texture& sheet = stage->sheet;
  const std::vector<unsigned char> pixels = sheetPixels();
  sheet.update(pixels.data());
  sheet.setSmooth(!upright(state));
  sf::RenderStates states(&sheet);
  states.blendMode = sf::BlendMode(sf::BlendMode::One, sf::BlendMode::OneMinusSrcAlpha);
  const std::vector<Sprite> sprites = makeSprites(state);
  sf::VertexArray quads(sf::Quads, sprites.size() * 4);
  for (auto _ : state) {
    target.clear(sf::Color::Transparent);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
      const Sprite& s = sprites[i];
      sf::Transform place;
      // Window rows run top down; turning keeps the engine's sense on screen.
      place.translate(float(s.x), float(kHeight - s.y))
          .rotate(float(-s.angle * 180 / std::numbers::pi))
          .translate(-kFrame / 2.0f, -kFrame / 2.0f);
      const float u = float(s.frame % 8 * kFrame), v = float(s.frame / 8 * kFrame);
      const sf::Color color(s.r, s.g, s.b, s.a);
      // The sheet's first row at the sprite's bottom, as the engine shows it.
      const float corners[4][2] = {{0, kFrame}, {kFrame, kFrame}, {kFrame, 0}, {0, 0}};
      for (int c = 0; c < 4; ++c) {
        sf::Vertex& vertex = quads[i * 4 + c];
        vertex.position = place.transformPoint(corners[c][0], corners[c][1]);
        vertex.texCoords = {u + corners[c][0], v + kFrame - corners[c][1]};
        vertex.color = color;
      }
    }
    target.draw(quads, states);
    target.display();
    glFinish();
  }
  const sf::Image image = target.getTexture().copyToImage();
  const std::vector<std::uint8_t> picture(image.getPixelsPtr(),
                                          image.getPixelsPtr() + kWidth * kHeight * 4);
  state.counters["picture"] = pictureHash(picture, true);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  stage->leave();
}
BENCHMARK(BM_SFMLVertexArray)->Apply(frameSettings);

// The least a frame can cost: the same quads, already transformed (with the
// engine's arithmetic, so the picture is its own) and in a buffer, drawn with
// one call by a minimal shader with the same filter. What is left is the fill.
void BM_FillFloor(benchmark::State& state) {
  GLScene scene;
  if (!scene.open(state)) return;
  const char* vertexSource =
      "attribute vec4 corner; attribute vec2 uv; attribute vec4 tint;"
      "varying vec2 v_uv; varying vec4 v_tint;"
      "void main() { v_uv = uv; v_tint = tint; gl_Position = corner; }";
  const char* fragmentSource =
      "uniform sampler2D sheet; varying vec2 v_uv; varying vec4 v_tint;"
      "void main() { gl_FragColor = v_tint * texture2D(sheet, v_uv); }";
  const GLuint program = glCreateProgram();
  for (auto [kind, source] :
       {std::pair{GL_VERTEX_SHADER, vertexSource}, std::pair{GL_FRAGMENT_SHADER, fragmentSource}}) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
  }
  glBindAttribLocation(program, 0, "corner");
  glBindAttribLocation(program, 1, "uv");
  glBindAttribLocation(program, 2, "tint");
  glLinkProgram(program);

  const Mat4 projection = ortho(0, kWidth, 0, kHeight, -1, 1);
  const float square[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  std::vector<float> vertices;
  std::vector<GLuint> indices;
  for (const Sprite& s : scene.sprites) {
    const Mat4 product = projection * spriteMatrix(s);
    const Mat3 frame = frameMatrix(s.frame);
    float m[16], t[9];
    std::copy(std::begin(product.m), std::end(product.m), m);
    std::copy(std::begin(frame.m), std::end(frame.m), t);
    const qel::Color color = tint(s);
    const GLuint first = static_cast<GLuint>(vertices.size() / 10);
    for (const float* corner : square) {
      const float x = corner[0], y = corner[1];
      for (int i = 0; i < 4; ++i)
        vertices.push_back(m[i] * x + m[4 + i] * y + m[8 + i] * 0.0f + m[12 + i]);
      vertices.push_back(t[0] * x + t[3] * y + t[6]);
      vertices.push_back(t[1] * x + t[4] * y + t[7]);
      for (double c : {color.r, color.g, color.b, color.a}) vertices.push_back(float(c));
    }
    for (GLuint corner : {0, 1, 2, 0, 2, 3}) indices.push_back(first + corner);
  }
  GLuint buffers[2];
  glGenBuffers(2, buffers);
  glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * 4), vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(),
               GL_STATIC_DRAW);
  glUseProgram(program);
  const GLsizei stride = 10 * 4;
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(16));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
  for (GLuint attribute : {0, 1, 2}) glEnableVertexAttribArray(attribute);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scene.sheet.getGLName());
  const GLint filter = upright(state) ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glUniform1i(glGetUniformLocation(program, "sheet"), 0);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_INT, nullptr);
    glFinish();
  }
  scene.report(state);
  for (GLuint attribute : {0, 1, 2}) glDisableVertexAttribArray(attribute);
  glUseProgram(0);
  glDeleteBuffers(2, buffers);
  glDeleteProgram(program);
}
BENCHMARK(BM_FillFloor)->Apply(frameSettings);

}  // namespace
