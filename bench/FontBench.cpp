// Fonts over the editor's default sheet (exported by `fontsheet --export` at
// build time): measuring the glyphs beside a plain pass over the same alpha
// bytes, and drawing a paragraph through RendererGL2 beside the same glyph
// quads drawn with raw GL calls, on the headless context.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <benchmark/benchmark.h>

#include <SFML/Graphics.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "qel/image/Bitmap.h"
#include "qel/macbank/MacFileSystemBank.h"
#include "qel/math/MatrixBuilders.h"
#include "qel/math/MatrixMath.h"
#include "qel/sprites/Font.h"
#include "qel/sprites/RendererGL2.h"
#include "qel/sprites/Text.h"
#include "GlxCurrent.h"
#include "RawQuadProgram.h"
#include "support/GLContext.h"

namespace {

constexpr int kViewSize = 512;
constexpr double kScale = 0.5;

// The top-down sheet, as the editor exports it by default.
qel::Bitmap loadSheet() {
  qel::MacFileSystemBank bank;
  qel::Bitmap sheet;
  bank.initBitmapWithPath(&sheet, QEL_FONT_SHEETS "/top-down.png");
  return sheet;
}

void describeEditorFont(qel::Font& font) {
  font.numberOfColumns = 16;
  font.numberOfRows = 6;
  font.flipRows = true;
  font.baseChar = ' ';
}

// 1,000 characters: lines of 39 printable characters, each ended by a line feed.
std::string paragraph() {
  const std::string words =
      "The quick brown fox jumps over the lazy dog; pack my box with five dozen liquor jugs! ";
  std::string text;
  for (size_t i = 0; text.size() < 1000; ++i)
    text += text.size() % 40 == 39 ? '\n' : words[i % words.size()];
  return text;
}

double fastest(const std::vector<double>& times) {
  return *std::min_element(times.begin(), times.end());
}

void BM_GenerateWidths(benchmark::State& state) {
  const qel::Bitmap sheet = loadSheet();
  qel::Font font;
  describeEditorFont(font);
  for (auto _ : state) {
    font.generateWidths(sheet);
    benchmark::DoNotOptimize(font.widths.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(sheet.getByteCount()));
}
BENCHMARK(BM_GenerateWidths)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

// The least any measurement must do: read every alpha byte once.
void BM_SumAlphaBytes(benchmark::State& state) {
  const qel::Bitmap sheet = loadSheet();
  const unsigned char* pixels = sheet.getPixels();
  const size_t count = sheet.getByteCount();
  for (auto _ : state) {
    std::uint32_t sum = 0;
    for (size_t i = 3; i < count; i += 4) sum += pixels[i];
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(count));
}
BENCHMARK(BM_SumAlphaBytes)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

// The default sheet's text: ' ' to '~' and a space.
std::string sheetCharacters() {
  std::string text;
  for (char ch = ' '; ch <= '~'; ++ch) text += ch;
  return text + ' ';
}

// Gives font the sheet's characters as a list and about as many kerning
// pairs as a text face has among them: every ordered pair of capitals and
// of a capital with a lower-case letter or a punctuation mark of ".,;-".
void describeCharactersAndKerning(qel::Font& font) {
  font.setCharacters(sheetCharacters());
  std::vector<qel::Font::Kerning> pairs;
  const std::string seconds = "abcdefghijklmnopqrstuvwxyz.,;-";
  for (char first = 'A'; first <= 'Z'; ++first) {
    for (char second = 'A'; second <= 'Z'; ++second)
      pairs.push_back({char32_t(first), char32_t(second), -0.5 - (first + second) % 4});
    for (char second : seconds)
      pairs.push_back({char32_t(first), char32_t(second), -1.0 - (first * second) % 3});
  }
  font.setKernings(pairs);
}

// A headless context and the default sheet as a measured font.
struct Scene {
  qel::GLContext gl{kViewSize, kViewSize};
  qel::Font font;
  std::string text = paragraph();
  Mat4 projection = ortho(0, kViewSize, 0, kViewSize, -1, 1);

  bool open(benchmark::State& state) {
    if (!gl.ok()) {
      state.SkipWithError(gl.error().c_str());
      return false;
    }
    const qel::Bitmap sheet = loadSheet();
    describeEditorFont(font);
    font.initWithBitmap(sheet);
    font.generateWidths(sheet);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    return true;
  }

  void drawParagraph() {
    font.drawString(Mat4(), qel::Color(1, 1, 1, 1), text.c_str(), "left", 8, kViewSize - 48,
                    kScale);
  }
};

// Keeps the quads a draw hands over instead of drawing them.
class QuadRecorder : public qel::Renderer {
 public:
  struct Quad {
    Mat4 matrix;
    Mat3 texMatrix;
  };
  void init() override {}
  void draw(qel::Mesh*, const Mat4& matrix, const Mat3& texMatrix, const qel::Color&,
            qel::Texture2D*) override {
    quads.push_back({matrix, texMatrix});
  }
  std::vector<Quad> quads;
};

// The glyph quads of the scene's paragraph, as drawString hands them over.
std::vector<QuadRecorder::Quad> paragraphQuads(Scene& scene) {
  QuadRecorder recorder;
  qel::currentRenderer = &recorder;
  scene.drawParagraph();
  qel::currentRenderer = nullptr;
  return recorder.quads;
}

// The scene's paragraph drawn through RendererGL2 at every iteration.
void drawParagraphsGL2(benchmark::State& state, Scene& scene) {
  qel::RendererGL2 renderer;
  renderer.init();
  renderer.projection = scene.projection;
  qel::currentRenderer = &renderer;
  for (auto _ : state) {
    scene.drawParagraph();
    glFinish();
  }
  qel::currentRenderer = nullptr;
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scene.text.size()));
}

// Arg 1: with the character list and kerning pairs; 0: the baseChar rule.
void BM_DrawStringGL2(benchmark::State& state) {
  Scene scene;
  if (!scene.open(state)) return;
  if (state.range(0)) describeCharactersAndKerning(scene.font);
  drawParagraphsGL2(state, scene);
}
BENCHMARK(BM_DrawStringGL2)
    ->ArgName("kerned")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", fastest);

// The same paragraph as a plain font (arg 0), as a distance field (1), as a
// field with an outline (2) and with an outline and a shadow (3): what the
// distance programs cost. The field's shape does not change its cost, so the
// default sheet serves.
void BM_DrawStringGL2Field(benchmark::State& state) {
  Scene scene;
  if (!scene.open(state)) return;
  if (state.range(0) >= 1) scene.font.distanceField = 4;
  if (state.range(0) >= 2) scene.font.effects.outlineWidth = 1.5;
  if (state.range(0) == 3) {
    scene.font.effects.shadowOffset = Vec2{2, 2};
    scene.font.effects.shadowBlur = 1;
  }
  drawParagraphsGL2(state, scene);
}
BENCHMARK(BM_DrawStringGL2Field)
    ->ArgName("style")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", fastest);

// The layout alone, the glyphs handed to a renderer that keeps nothing: what
// the character list and the kerning add on the processor.
class NullRenderer : public qel::Renderer {
 public:
  void init() override {}
  void draw(qel::Mesh*, const Mat4& matrix, const Mat3&, const qel::Color&,
            qel::Texture2D*) override {
    benchmark::DoNotOptimize(matrix);
  }
};

void BM_LayOutString(benchmark::State& state) {
  qel::Font font;
  describeEditorFont(font);
  font.width = 1024;
  font.height = 512;
  font.widths.assign(96, 20);
  if (state.range(0)) describeCharactersAndKerning(font);
  const std::string text = paragraph();
  NullRenderer renderer;
  qel::currentRenderer = &renderer;
  for (auto _ : state)
    font.drawString(Mat4(), qel::Color(1, 1, 1, 1), text.c_str(), "left", 8, 400, kScale);
  qel::currentRenderer = nullptr;
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LayOutString)
    ->ArgName("kerned")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", fastest);

// What a program would write by hand for the same picture: the glyph quads
// laid out once, the same shader and buffers set up once, then per glyph
// only its uniforms and one draw.
void BM_GlyphQuadsRawGL(benchmark::State& state) {
  Scene scene;
  if (!scene.open(state)) return;
  const std::vector<QuadRecorder::Quad> quads = paragraphQuads(scene);

  const RawQuadProgram raw(scene.font.getGLName());
  for (auto _ : state) {
    for (const QuadRecorder::Quad& quad : quads)
      raw.draw(scene.projection * quad.matrix, quad.texMatrix);
    glFinish();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scene.text.size()));
}
BENCHMARK(BM_GlyphQuadsRawGL)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// The same glyph quads as separate draws through RendererGL2, outside a run:
// each is drawn at once and hands the state back.
void BM_GlyphQuadsGL2OneByOne(benchmark::State& state) {
  Scene scene;
  if (!scene.open(state)) return;
  const std::vector<QuadRecorder::Quad> quads = paragraphQuads(scene);

  qel::RendererGL2 renderer;
  renderer.init();
  renderer.projection = scene.projection;
  const qel::Color white(1, 1, 1, 1);
  for (auto _ : state) {
    for (const QuadRecorder::Quad& quad : quads)
      renderer.draw(nullptr, quad.matrix, quad.texMatrix, white, &scene.font);
    glFinish();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scene.text.size()));
}
BENCHMARK(BM_GlyphQuadsGL2OneByOne)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", fastest);

// The paragraph as a Text node, drawn frame after frame: from the second
// draw on, from the quads it laid out the first time.
void BM_TextNodeGL2(benchmark::State& state) {
  Scene scene;
  if (!scene.open(state)) return;
  qel::RendererGL2 renderer;
  renderer.init();
  renderer.projection = scene.projection;
  qel::currentRenderer = &renderer;
  qel::Text text(&scene.font);
  text.s = scene.text;
  text.position = Vec2{8, kViewSize - 48};
  text.k = kScale;
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    text.draw();
    glFinish();
  }
  qel::currentRenderer = nullptr;
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scene.text.size()));
}
BENCHMARK(BM_TextNodeGL2)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// SFML 2.5 cannot open its display again once its last context is gone, so
// one render texture and face serve every run; its GLX context is put aside
// between runs, since GLVND refuses the EGL context while it is current.
struct SFMLTextStage {
  sf::RenderTexture target;
  sf::Font face;
  bool ok = target.create(kViewSize, kViewSize) &&
            face.loadFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  bench::GlxCurrent glx;
};

// sf::Text with the same paragraph at 20 pixels (the sheet's 40 at half
// size) as a game draws it each frame: the text keeps its vertex array, and
// its face's glyph page is made at the first draw.
void BM_SFMLText(benchmark::State& state) {
  if (!std::getenv("DISPLAY"))
    return state.SkipWithError("SFML needs an X display: run under xvfb-run -a");
  static SFMLTextStage* const stage = new SFMLTextStage;
  if (!stage->ok) return state.SkipWithError("SFML made no render texture or face");
  stage->glx.restore();
  stage->target.setActive(true);
  const std::string text = paragraph();
  sf::Text shown(sf::String::fromUtf8(text.begin(), text.end()), stage->face, 20);
  shown.setPosition(8, 48 - 20);
  for (auto _ : state) {
    stage->target.clear(sf::Color::Transparent);
    stage->target.draw(shown);
    stage->target.display();
    glFinish();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
  stage->glx.release();
}
BENCHMARK(BM_SFMLText)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

}  // namespace
