// Frames of many turned, tinted sprites from one sheet, on llvmpipe: through
// RendererGL2 in one run (as a world draws its frame) and one by one, beside
// SDL2's batched renderer (its "opengl" driver on an EGL context of the same
// kind, made by its offscreen video driver) and beside the fill floor, the
// same quads already in a buffer and drawn with one call.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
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
#include "support/GLContext.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kSheet = 256;  // 8 x 8 frames of 32 x 32 texels
constexpr int kFrame = 32;   // and each sprite drawn 32 x 32 pixels

struct Sprite {
  double x, y, angle;  // centre in pixels, turn in radians
  int frame;
  float r, g, b, a;
};

std::vector<Sprite> makeSprites(int count) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<Sprite> sprites(static_cast<size_t>(count));
  for (Sprite& s : sprites) {
    s = {unit(random) * kWidth,
         unit(random) * kHeight,
         unit(random) * 2 * std::numbers::pi,
         static_cast<int>(random() % 64),
         float(unit(random)),
         float(unit(random)),
         float(unit(random)),
         1};
  }
  return sprites;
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

void frameSettings(benchmark::internal::Benchmark* benchmark) {
  // Process CPU time counts llvmpipe's rasterising threads, where the fill is.
  benchmark->Arg(10000)
      ->Arg(1000)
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
    sprites = makeSprites(static_cast<int>(state.range(0)));
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0, 0, 0, 0);
    return true;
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
    placed.push_back({spriteMatrix(s), frameMatrix(s.frame), qel::Color(s.r, s.g, s.b, s.a)});
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    if (inOneRun) renderer.beginDraws();
    for (const Placed& p : placed)
      renderer.draw(nullptr, p.matrix, p.texMatrix, p.color, &scene.sheet);
    if (inOneRun) renderer.endDraws();
    glFinish();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RendererGL2InOneRun(benchmark::State& state) {
  drawThroughRenderer(state, true);
}
BENCHMARK(BM_RendererGL2InOneRun)->Apply(frameSettings);

void BM_RendererGL2OneByOne(benchmark::State& state) {
  drawThroughRenderer(state, false);
}
BENCHMARK(BM_RendererGL2OneByOne)->Apply(frameSettings);

// SDL2 as a game uses it: per sprite its tint and one turned copy; SDL gathers
// the copies of one texture into one draw when the frame is flushed.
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
  SDL_SetTextureScaleMode(sheet, SDL_ScaleModeLinear);  // as the engine's textures
  SDL_SetTextureBlendMode(
      sheet, SDL_ComposeCustomBlendMode(
                 SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                 SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
  const auto finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  const std::vector<Sprite> sprites = makeSprites(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    for (const Sprite& s : sprites) {
      SDL_SetTextureColorMod(sheet, Uint8(s.r * 255), Uint8(s.g * 255), Uint8(s.b * 255));
      SDL_SetTextureAlphaMod(sheet, Uint8(s.a * 255));
      const SDL_Rect source{s.frame % 8 * kFrame, s.frame / 8 * kFrame, kFrame, kFrame};
      const SDL_FRect target{float(s.x - kFrame / 2.0), float(kHeight - s.y - kFrame / 2.0),
                             float(kFrame), float(kFrame)};
      SDL_RenderCopyExF(renderer, sheet, &source, &target, s.angle * 180 / std::numbers::pi,
                        nullptr, SDL_FLIP_NONE);
    }
    SDL_RenderFlush(renderer);
    finish();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  SDL_DestroyTexture(sheet);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
}
BENCHMARK(BM_SDL2Renderer)->Apply(frameSettings);

// The least a frame can cost: the same quads, already transformed and in a
// buffer, drawn with one call by a minimal shader. What is left is the fill.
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
  const double square[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  std::vector<float> vertices;
  std::vector<GLuint> indices;
  for (const Sprite& s : scene.sprites) {
    const Mat4 m = projection * spriteMatrix(s);
    const Mat3 t = frameMatrix(s.frame);
    const GLuint first = static_cast<GLuint>(vertices.size() / 10);
    for (const double* corner : {square[0], square[1], square[2], square[3]}) {
      const double x = corner[0], y = corner[1];
      for (int i = 0; i < 4; ++i) vertices.push_back(float(m[i] * x + m[4 + i] * y + m[12 + i]));
      vertices.push_back(float(t[0] * x + t[6]));
      vertices.push_back(float(t[4] * y + t[7]));
      vertices.insert(vertices.end(), {s.r, s.g, s.b, s.a});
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
  glUniform1i(glGetUniformLocation(program, "sheet"), 0);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_INT, nullptr);
    glFinish();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  for (GLuint attribute : {0, 1, 2}) glDisableVertexAttribArray(attribute);
  glUseProgram(0);
  glDeleteBuffers(2, buffers);
  glDeleteProgram(program);
}
BENCHMARK(BM_FillFloor)->Apply(frameSettings);

}  // namespace
