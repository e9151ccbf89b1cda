// What a font leaves out of its glyphs' draws (a blank cell, the blank
// triangle of a cell) and what a text keeps of them to draw them again:
// only what keeps the picture, compared byte for byte with every cell drawn
// whole and afresh.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qel/image/Bitmap.h"
#include "qel/macbank/MacFileSystemBank.h"
#include "qel/math/MatrixBuilders.h"
#include "qel/math/MatrixMath.h"
#include "qel/sprites/Font.h"
#include "qel/sprites/RendererGL1.h"
#include "qel/sprites/RendererGL2.h"
#include "qel/sprites/Text.h"
#include "qel/sprites/TransparentDraws.h"
#include "support/GLContext.h"

namespace qel {
namespace {

// Counts the glyphs drawn; with leaveOut false it never lets a blank glyph
// be left out, which gives the picture of every cell drawn.
struct Counts {
  int draws = 0;
  // Of those, the draws of one triangle of the square.
  int triangles = 0;
  bool leaveOut = true;
};

template <class Base>
class CountingRenderer : public Base, public Counts {
 public:
  bool mayLeaveOutTransparent() const override {
    return leaveOut && Base::mayLeaveOutTransparent();
  }
  void draw(Mesh* mesh, const Mat4& matrix, const Mat3& texMatrix, const Color& color,
            Texture2D* texture) override {
    draws += !inField_;
    triangles += mesh && mesh->elementCount == 1;
    Base::draw(mesh, matrix, texMatrix, color, texture);
  }
  // RendererGL1 draws a field glyph through its draw.
  void drawField(const Mat4& matrix, const Mat3& texMatrix, const Color& color, Texture2D* texture,
                 const FieldStyle& style) override {
    ++draws;
    inField_ = true;
    Base::drawField(matrix, texMatrix, color, texture, style);
    inField_ = false;
  }

 private:
  bool inField_ = false;
};

struct Kind {
  const char* name;
  std::function<std::unique_ptr<Renderer>()> make;
};

void PrintTo(const Kind& kind, std::ostream* out) {
  *out << kind.name;
}

constexpr int kWidth = 256, kHeight = 128;

class GlyphDrawsTest : public testing::TestWithParam<Kind> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.ok()) << "no headless OpenGL context: " << gl.error();
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  void TearDown() override { currentRenderer = nullptr; }

  // A renderer of the test's kind, current.
  Counts& use(std::unique_ptr<Renderer>& renderer) {
    renderer = GetParam().make();
    renderer->init();
    renderer->projection = ortho(0, kWidth, 0, kHeight, -1, 1);
    currentRenderer = renderer.get();
    return dynamic_cast<Counts&>(*renderer);
  }

  // The editor's default sheet, top-down: ' ' to '~' and a space.
  void loadEditorFont() {
    MacFileSystemBank bank;
    Bitmap sheet;
    bank.initBitmapWithPath(&sheet, QEL_FONT_SHEETS "/top-down.png");
    ASSERT_EQ(sheet.getWidth(), 1024) << "the editor's sheet did not load";
    font.deserialize(
        "{ \"numberOfColumns\" : 16, \"numberOfRows\" : 6, \"flipRows\" : 1, "
        "'baseChar' : ' ' }");
    font.initWithBitmap(sheet);
    font.generateWidths(sheet);
  }

  std::vector<std::uint8_t> drawn(const std::function<void()>& draw) {
    glClearColor(0.25f, 0.5f, 0.75f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    draw();
    return gl.readPixels();
  }

  GLContext gl{kWidth, kHeight};
  Font font;
};

TEST_P(GlyphDrawsTest, LeavingBlankGlyphsOutKeepsEveryByteAtAnyPlaceScaleAndTurn) {
  loadEditorFont();
  const char* const text = "fix it. a b  c\n!  ,;' :";
  int glyphs = 0, spaces = 0;
  for (const char* p = text; *p; ++p) {
    glyphs += *p != '\n';
    spaces += *p == ' ';
  }
  std::unique_ptr<Renderer> renderer;
  Counts& counts = use(renderer);
  // clang-format off
  const struct { double x, y, scale, degrees; } places[] = {
      {10, 90, 1, 0},
      {10.3, 90.6, 1, 0},
      {6.5, 100.25, 2, 0},
      {10.7, 60.4, 0.5, 0},
      {40.2, 30.9, 1, 30},
      {120.45, 100.1, 0.5, -75},
  };
  // clang-format on
  for (const auto& place : places) {
    const Mat4 turn = rotationZ(place.degrees * M_PI / 180);
    const auto draw = [&] {
      font.drawString(turn, Color(1, 0.8, 0.6, 0.9), text, "left", place.x, place.y, place.scale);
    };
    counts.leaveOut = false;
    const std::vector<std::uint8_t> everyCell = drawn(draw);
    counts.leaveOut = true;
    counts.draws = counts.triangles = 0;
    EXPECT_EQ(drawn(draw), everyCell)
        << place.x << ", " << place.y << " at " << place.scale << " turned " << place.degrees;
    // The spaces are blank; every glyph with ink is drawn, some of the
    // punctuation as the one triangle of its cell that holds its ink.
    EXPECT_EQ(counts.draws, glyphs - spaces) << place.x << ", " << place.y;
    EXPECT_GT(counts.triangles, 0) << place.x << ", " << place.y;
  }
}

TEST_P(GlyphDrawsTest, BlankGlyphsAreDrawnWhereTheyWouldPaint) {
  loadEditorFont();
  std::unique_ptr<Renderer> renderer;
  Counts& counts = use(renderer);
  // Without blending a blank cell paints its transparent rectangle; with
  // plain blending of a field's coverage, or a colour that is no number,
  // the cell is no longer zero.
  const struct {
    const char* what;
    std::function<void()> set;
  } cases[] = {
      {"blending off", [] { glDisable(GL_BLEND); }},
      {"a distance field", [&] { font.distanceField = 4; }},
  };
  for (const auto& c : cases) {
    c.set();
    counts.draws = 0;
    const std::vector<std::uint8_t> picture =
        drawn([&] { font.drawString(Mat4(), Color(1, 1, 1, 1), "   ", "left", 10, 50, 1); });
    EXPECT_EQ(counts.draws, 3) << c.what;
    if (std::string(c.what) == "blending off") {
      // Inside the first space's cell, 64 x 85 from near (10, 50): cleared.
      const std::size_t at = (static_cast<std::size_t>(90) * kWidth + 40) * 4;
      EXPECT_EQ(picture[at + 3], 0) << c.what;
    }
    glEnable(GL_BLEND);
    font.distanceField = 0;
  }
  counts.draws = 0;
  drawn([&] { font.drawString(Mat4(), Color(1, NAN, 1, 1), "  ", "left", 10, 50, 1); });
  EXPECT_EQ(counts.draws, 2) << "a colour that is no number";
}

TEST_P(GlyphDrawsTest, ACellGivenInkByANewUploadShowsInATextLaidOutBefore) {
  // Four 8 x 8 cells, 'a' to 'd': 'c' red, the others blank (apart enough
  // that no sample of 'a' reaches 'c', also where the sheet wraps); then
  // 'a' red too.
  std::vector<unsigned char> pixels(32 * 8 * 4, 0);
  const auto paint = [&](int fromX) {
    for (int y = 0; y < 8; ++y)
      for (int x = fromX; x < fromX + 8; ++x)
        pixels[(y * 32 + x) * 4] = pixels[(y * 32 + x) * 4 + 3] = 255;
  };
  paint(16);
  font.numberOfColumns = 4;
  font.baseChar = 'a';
  font.widths = {8, 8, 8, 8};
  font.initWithData(pixels.data(), 32, 8, 32);
  std::unique_ptr<Renderer> renderer;
  Counts& counts = use(renderer);
  Text text(&font);
  text.s = "ac";
  text.position = Vec2{100, 60};
  drawn([&] { text.draw(); });
  EXPECT_EQ(counts.draws, 1);
  paint(0);
  font.initWithData(pixels.data(), 32, 8, 32);
  counts.draws = 0;
  const std::vector<std::uint8_t> picture = drawn([&] { text.draw(); });
  EXPECT_EQ(counts.draws, 2);
  const std::size_t at = (static_cast<std::size_t>(64) * kWidth + 104) * 4;
  EXPECT_EQ(picture[at], 255) << "the first cell's ink";
}

TEST_P(GlyphDrawsTest, EachTriangleOfTheSquareDrawsItsPixelsOfTheWholeSquare) {
  loadEditorFont();
  std::unique_ptr<Renderer> renderer;
  use(renderer);
  const Mat3 cell = font.frameTexMatrix('W' - ' ');
  // clang-format off
  const struct { double x, y, scale, degrees; } places[] = {
      {10, 20, 1, 0},
      {10.3, 20.6, 1, 0},
      {6.5, 10.25, 2, 0},
      {100.7, 60.4, 0.5, 0},
      {140.2, 10.9, 1, 30},
      {120.45, 100.1, 0.5, -75},
  };
  // clang-format on
  for (bool inRun : {false, true}) {
    for (const auto& place : places) {
      const Mat4 matrix = rotationZ(place.degrees * M_PI / 180) *
                          translation({place.x, place.y, 0}) *
                          scaling({64 * place.scale, 85 * place.scale, 1});
      const Color tint(0.9, 1, 0.7, 1);
      const auto draw = [&](std::initializer_list<Mesh*> meshes) {
        return drawn([&] {
          if (inRun) renderer->beginDraws();
          for (Mesh* mesh : meshes) renderer->draw(mesh, matrix, cell, tint, &font);
          if (inRun) renderer->endDraws();
        });
      };
      EXPECT_EQ(draw({&renderer->squareTriangles[0], &renderer->squareTriangles[1]}),
                draw({nullptr}))
          << (inRun ? "in a run, " : "") << place.x << ", " << place.y << " at " << place.scale
          << " turned " << place.degrees;
    }
  }
}

TEST_P(GlyphDrawsTest, ATextDrawnAgainFromWhatItKeptGivesTheBytesOfAFreshDraw) {
  loadEditorFont();
  std::unique_ptr<Renderer> renderer;
  Counts& counts = use(renderer);
  const bool keeps = std::string(GetParam().name) == "GL2";
  Text text(&font);
  text.s = "Kept, again; and again.";
  text.position = Vec2{10.4, 60.7};
  text.k = 0.5;
  const auto fresh = [&] {
    return drawn([&] {
      font.drawString(text.getWorldMatrix(), text.getWorldColor(), text.s.c_str(), "left", text.x,
                      text.y, text.k);
    });
  };
  // What the text cannot see: each is undone before the next.
  const struct {
    const char* what;
    std::function<void()> change, undo;
  } cases[] = {
      {"nothing", [] {}, [] {}},
      {"the projection", [&] { renderer->projection = ortho(-20, kWidth, 0, kHeight, -1, 1); },
       [&] { renderer->projection = ortho(0, kWidth, 0, kHeight, -1, 1); }},
      {"the viewport", [] { glViewport(8, 4, kWidth - 8, kHeight - 4); },
       [] { glViewport(0, 0, kWidth, kHeight); }},
      {"blending", [] { glBlendFunc(GL_ONE, GL_ZERO); },
       [] { glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); }},
      {"the colour", [&] { text.worldColor = Color(1, 0.5, 0.25, 1); },
       [&] { text.worldColor = Color(1, 1, 1, 1); }},
      {"the sheet's texels", [&] { font.initWithData(nullptr, 1024, 512, 32); },
       [&] { loadEditorFont(); }},
  };
  for (const auto& c : cases) {
    drawn([&] { text.draw(); });
    c.change();
    const std::vector<std::uint8_t> expected = fresh();
    counts.draws = 0;
    EXPECT_EQ(drawn([&] { text.draw(); }), expected) << c.what;
    // Drawn again as it is, a text on RendererGL2 draws from what it kept.
    counts.draws = 0;
    EXPECT_EQ(drawn([&] { text.draw(); }), expected) << c.what << ", again";
    if (keeps) {
      EXPECT_EQ(counts.draws, 0) << c.what;
    }
    c.undo();
  }
}

TEST_P(GlyphDrawsTest, ATextKeptOnWholePixelsIsSampledAsTheViewportNowMapsIt) {
  // Texels one to one on pixels are sampled nearest; in a narrower viewport
  // they no longer are, and the text must not draw with what it kept.
  std::vector<unsigned char> pixels(16 * 8 * 4);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 37);
  font.numberOfColumns = 2;
  font.baseChar = 'a';
  font.widths = {8, 8};
  font.initWithData(pixels.data(), 16, 8, 32);
  std::unique_ptr<Renderer> renderer;
  use(renderer);
  Text text(&font);
  text.s = "abab";
  text.position = Vec2{20, 30};
  drawn([&] { text.draw(); });
  glViewport(0, 0, kWidth - 37, kHeight - 11);
  const std::vector<std::uint8_t> expected =
      drawn([&] { font.drawString(Mat4(), Color(1, 1, 1, 1), "abab", "left", 20, 30, 1); });
  EXPECT_EQ(drawn([&] { text.draw(); }), expected);
  glViewport(0, 0, kWidth, kHeight);
}

const Kind kinds[] = {
    {"GL1", [] { return std::make_unique<CountingRenderer<RendererGL1>>(); }},
    {"GL2", [] { return std::make_unique<CountingRenderer<RendererGL2>>(); }},
};
INSTANTIATE_TEST_SUITE_P(Renderers, GlyphDrawsTest, testing::ValuesIn(kinds),
                         [](const auto& info) { return std::string(info.param.name); });

// Which blending leaves a target as it was under transparent black.
TEST(TransparentDrawsTest, OnlyBlendingThatAddsNothingLeavesTheTarget) {
  GLContext gl(4, 4);
  ASSERT_TRUE(gl.ok()) << "no headless OpenGL context: " << gl.error();
  const auto blend = [](GLenum srcRgb, GLenum dstRgb, GLenum srcAlpha, GLenum dstAlpha,
                        GLenum equation) {
    return [=] {
      glEnable(GL_BLEND);
      glBlendFuncSeparate(srcRgb, dstRgb, srcAlpha, dstAlpha);
      glBlendEquation(equation);
    };
  };
  const auto premultiplied =
      blend(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_FUNC_ADD);
  const auto with = [&](std::function<void()> more) {
    return [=] {
      premultiplied();
      more();
    };
  };
  // clang-format off
  const struct { const char* what; std::function<void()> set; bool leaves; } cases[] = {
      {"premultiplied", premultiplied, true},
      {"straight alpha", blend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_FUNC_ADD), true},
      {"added", blend(GL_ONE, GL_ONE, GL_ONE, GL_ONE, GL_FUNC_ADD), true},
      {"subtracted from", blend(GL_ONE, GL_ONE, GL_ONE, GL_ONE, GL_FUNC_REVERSE_SUBTRACT), true},
      {"one minus source colour", blend(GL_DST_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_FUNC_ADD), true},
      {"blending off", [] { glDisable(GL_BLEND); }, false},
      {"replacing", blend(GL_ONE, GL_ZERO, GL_ONE, GL_ZERO, GL_FUNC_ADD), false},
      {"alpha replaced", blend(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ZERO, GL_FUNC_ADD), false},
      {"subtracting", blend(GL_ONE, GL_ONE, GL_ONE, GL_ONE, GL_FUNC_SUBTRACT), false},
      {"minimum", blend(GL_ONE, GL_ONE, GL_ONE, GL_ONE, GL_MIN), false},
      {"destination by constant", blend(GL_ONE, GL_CONSTANT_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_FUNC_ADD), false},
      {"second source", blend(GL_SRC1_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_FUNC_ADD), false},
      {"logic operation", with([] { glEnable(GL_COLOR_LOGIC_OP); }), false},
      {"sRGB", with([] { glEnable(GL_FRAMEBUFFER_SRGB); }), false},
      {"stencil test", with([] { glEnable(GL_STENCIL_TEST); }), false},
      {"depth written", with([] { glEnable(GL_DEPTH_TEST); }), false},
      {"depth tested only", with([] { glEnable(GL_DEPTH_TEST); glDepthMask(GL_FALSE); }), true},
  };
  // clang-format on
  for (const auto& c : cases) {
    c.set();
    EXPECT_EQ(transparentLeavesTarget(), c.leaves) << c.what;
    for (GLenum state : {GL_COLOR_LOGIC_OP, GL_FRAMEBUFFER_SRGB, GL_STENCIL_TEST, GL_DEPTH_TEST})
      glDisable(state);
    glDepthMask(GL_TRUE);
  }
}

}  // namespace
}  // namespace qel
