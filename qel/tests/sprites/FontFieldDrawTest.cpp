#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "helpers/GLDrawTest.h"
#include "qel/math/MatrixBuilders.h"
#include "qel/math/MatrixMath.h"
#include "qel/sprites/Font.h"
#include "qel/sprites/RendererGL1.h"
#include "qel/sprites/RendererGL2.h"
#include "support/GLContext.h"

namespace qel {
namespace {

using test::RendererKind;

// Signed distance in sheet pixels from a shape's edge, positive inside, at a
// point of the sheet (x right, y up from the sheet's bottom row).
using Distance = std::function<double(double x, double y)>;

struct Shape {
  const char* name;
  Distance distance;
};

// The exact distances of the two shapes whose distances are easy to know.
// clang-format off
const Shape shapes[] = {
    {"circle", [](double x, double y) { return 9.5 - std::hypot(x - 16.2, y - 15.7); }},
    {"slanted edge", [](double x, double y) { return (0.6 * x + 0.8 * y - 17.3); }},
};
// clang-format on

constexpr int cell = 32;
constexpr double spread = 4;
constexpr double scale = 4;
constexpr int screen = static_cast<int>(cell * scale);

// White RGBA, premultiplied as a bank stores it, bottom row first.
std::vector<std::uint8_t> whiteWithAlpha(const std::function<double(int, int)>& alpha) {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < cell; ++y)
    for (int x = 0; x < cell; ++x) {
      const auto a = static_cast<std::uint8_t>(std::lround(255 * std::clamp(alpha(x, y), 0.0, 1.0)));
      pixels.insert(pixels.end(), {a, a, a, a});
    }
  return pixels;
}

// How much of the square of side `size` at (x, y) the shape covers, from 8 x 8
// samples; sizes in sheet pixels.
double coverage(const Distance& inside, double x, double y, double size) {
  int in = 0;
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j) in += inside(x + (i + 0.5) * size / 8, y + (j + 0.5) * size / 8) > 0;
  return in / 64.0;
}

// The field of the editor's definition: 0.5 on the edge, linear to 0 and 1
// at the spread.
std::vector<std::uint8_t> fieldOf(const Distance& inside) {
  return whiteWithAlpha([&](int x, int y) { return 0.5 + inside(x + 0.5, y + 0.5) / (2 * spread); });
}

// What a plain sheet holds: each pixel's coverage.
std::vector<std::uint8_t> pictureOf(const Distance& inside) {
  return whiteWithAlpha([&](int x, int y) { return coverage(inside, x, y, 1); });
}

// One 'A' over a one-cell sheet, drawn at 4x into a framebuffer of its size
// by the renderer that start() is given.
class FieldDraw : public testing::Test {
 protected:
  void start(std::unique_ptr<Renderer> made) {
    ASSERT_TRUE(gl.ok()) << "no headless OpenGL context: " << gl.error();
    renderer = std::move(made);
    renderer->init();
    renderer->projection = ortho(0, screen, 0, screen, -1, 1);
    currentRenderer = renderer.get();
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    font.name = "round";
    font.file = "round.png";
    font.baseChar = 'A';
    font.widths = {cell};
  }
  void TearDown() override {
    currentRenderer = nullptr;
    renderer.reset();
  }

  // Every pixel, RGBA bottom row first, after drawing 'A' at 4x from (0, 0).
  std::vector<std::uint8_t> draw(const std::vector<std::uint8_t>& sheet, double field,
                                 const EffectKeys& overrides = {}) {
    font.initWithData(sheet.data(), cell, cell, 32);
    font.distanceField = field;
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    font.drawString(Mat4(), Color(1, 1, 1, 1), "A", "left", 0, 0, scale, overrides);
    return gl.readPixels();
  }
  std::vector<double> drawAlpha(const std::vector<std::uint8_t>& sheet, double field) {
    std::vector<double> alpha;
    const std::vector<std::uint8_t> pixels = draw(sheet, field);
    for (std::size_t i = 3; i < pixels.size(); i += 4) alpha.push_back(pixels[i] / 255.0);
    return alpha;
  }

  // The mean absolute difference of coverage from the shape drawn exactly.
  static double meanDifference(const std::vector<double>& alpha, const Distance& inside) {
    double sum = 0;
    for (int y = 0; y < screen; ++y)
      for (int x = 0; x < screen; ++x)
        sum += std::abs(alpha[static_cast<std::size_t>(y * screen + x)] -
                        coverage(inside, x / scale, y / scale, 1 / scale));
    return sum / (screen * screen);
  }

  GLContext gl{screen, screen};
  std::unique_ptr<Renderer> renderer;
  Font font;
};

class FontFieldDrawTest : public FieldDraw, public testing::WithParamInterface<RendererKind> {
 protected:
  void SetUp() override { start(GetParam().make()); }
};

TEST_P(FontFieldDrawTest, AFieldAtFourTimesFollowsTheShapeFarCloserThanAPlainSheet) {
  for (const Shape& shape : shapes) {
    const double plain = meanDifference(drawAlpha(pictureOf(shape.distance), 0), shape.distance);
    const double field =
        meanDifference(drawAlpha(fieldOf(shape.distance), spread), shape.distance);
    // A magnified plain sheet is blurred over four screen pixels.
    EXPECT_GT(plain, 0.02) << shape.name;
    EXPECT_LE(field, plain / 3) << shape.name << ": plain " << plain;
  }
}

TEST_P(FontFieldDrawTest, AFieldWhoseSheetHasNoAlphaWarnsNamingTheFontAndDrawsPlain) {
  const std::vector<std::uint8_t> opaque = whiteWithAlpha([](int, int) { return 1.0; });
  const std::vector<double> plain = drawAlpha(opaque, 0);
  testing::internal::CaptureStdout();
  const std::vector<double> field = drawAlpha(opaque, spread);
  drawAlpha(opaque, spread);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(field, plain);
  EXPECT_NE(out.find("WARNING: Font 'round' has a distance field"), std::string::npos) << out;
  EXPECT_NE(out.find("'round.png' has no alpha"), std::string::npos) << out;
  EXPECT_EQ(out.find("WARNING", 1), std::string::npos) << "warned twice: " << out;
}

INSTANTIATE_TEST_SUITE_P(Renderers, FontFieldDrawTest, testing::ValuesIn(test::rendererKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// RendererGL1 cuts the field at its edge: every pixel is the glyph's or the
// background's, and only pixels the edge crosses can be wrong.
class FieldGL1Test : public FieldDraw {
 protected:
  void SetUp() override { start(std::make_unique<RendererGL1>()); }
};

TEST_F(FieldGL1Test, CutsTheFieldAtItsEdgeOpaqueInside) {
  const Distance& circle = shapes[0].distance;
  const std::vector<double> alpha = drawAlpha(fieldOf(circle), spread);
  int wrong = 0;
  for (int y = 0; y < screen; ++y)
    for (int x = 0; x < screen; ++x) {
      const double a = alpha[static_cast<std::size_t>(y * screen + x)];
      ASSERT_TRUE(a == 0 || a == 1) << "pixel " << x << ", " << y << " has alpha " << a;
      const double covered = coverage(circle, x / scale, y / scale, 1 / scale);
      wrong += (covered == 1 && a == 0) || (covered == 0 && a == 1);
    }
  EXPECT_EQ(wrong, 0);
}

// A circle of radius 8 with a red outline 2 wide and a hard blue shadow 3
// down and 3 right: at 4x its centre is (64, 64), the outline runs from 32
// to 40 screen pixels out, and the shadow's centre is (76, 52).
class FieldEffectsTest : public FieldDraw {
 protected:
  void SetUp() override {
    start(std::make_unique<RendererGL2>());
    font.effects.outlineWidth = 2;
    font.effects.outlineColor = Color(1, 0, 0, 1);
    font.effects.shadowOffset = Vec2{3, 3};
    font.effects.shadowColor = Color(0, 0, 1, 1);
  }
  std::string at(const std::vector<std::uint8_t>& pixels, int x, int y) {
    const std::uint8_t* p = &pixels[static_cast<std::size_t>(y * screen + x) * 4];
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) +
           "," + std::to_string(p[3]);
  }
  const std::vector<std::uint8_t> circle =
      fieldOf([](double x, double y) { return 8 - std::hypot(x - 16, y - 16); });
};

TEST_F(FieldEffectsTest, TheGlyphLiesOverItsOutlineOverItsShadow) {
  const std::vector<std::uint8_t> pixels = draw(circle, spread);
  // clang-format off
  const struct { int x, y; const char* expected; const char* what; } points[] = {
      {64, 64, "255,255,255,255", "inside the glyph"},
      {64 + 36, 64, "255,0,0,255", "on the outline, right"},
      {64, 64 + 36, "255,0,0,255", "on the outline, above"},
      {95, 33, "0,0,255,255", "down and right, beyond the outline: the shadow"},
      {33, 95, "0,0,0,0", "up and left, beyond the outline: nothing"},
      {64 - 44, 64, "0,0,0,0", "left, beyond the outline: nothing"},
  };
  // clang-format on
  for (const auto& p : points) EXPECT_EQ(at(pixels, p.x, p.y), p.expected) << p.what;
}

TEST_F(FieldEffectsTest, ATextsEffectsGoOverTheFontsAndAPlainFontDrawsNone) {
  EffectKeys green;
  green.outlineColor = Color(0, 1, 0, 1);
  EXPECT_EQ(at(draw(circle, spread, green), 64 + 36, 64), "0,255,0,255");
  EffectKeys noOutline;
  noOutline.outlineWidth = 0;
  noOutline.shadowOffset = Vec2{0, 0};
  EXPECT_EQ(at(draw(circle, spread, noOutline), 64 + 36, 64), "0,0,0,0");
  // The same sheet as a plain font, effects and all, is the picture the
  // renderer draws of the bare cell.
  const std::vector<std::uint8_t> plainFont = draw(circle, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  renderer->draw(nullptr, scaling({screen, screen, 1}), font.frameTexMatrix(0), Color(1, 1, 1, 1),
                 &font);
  EXPECT_EQ(plainFont, gl.readPixels());
}

// Field glyphs are held like every sprite, in runs of one texture and one
// style: within a run, changes of style and plain draws between them give
// the picture of the same draws made one by one.
TEST_F(FieldEffectsTest, HeldFieldGlyphsGiveThePictureOfGlyphsDrawnOneByOne) {
  font.initWithData(circle.data(), cell, cell, 32);
  font.distanceField = spread;
  Texture2D plain;
  const std::vector<std::uint8_t> picture = pictureOf(shapes[0].distance);
  plain.initWithData(picture.data(), cell, cell, 32);
  EffectKeys green;
  green.outlineColor = Color(0, 1, 0, 1);
  const auto drawAll = [&](bool held) {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    if (held) renderer->beginDraws();
    for (int i = 0; i < 3; ++i) {
      const double x = 10 * i, y = 30 * i;
      font.drawString(Mat4(), Color(1, 1, 1, 1), "AA", "left", x, y, 1.5);
      font.drawString(Mat4(), Color(1, 1, 1, 1), "A", "left", x + 60, y, 1.5, green);
      renderer->draw(nullptr, translation({x + 100, y, 0}) * scaling({20, 20, 1}), Mat3(),
                     Color(1, 1, 1, 1), &plain);
    }
    if (held) renderer->endDraws();
    return gl.readPixels();
  };
  EXPECT_EQ(drawAll(true), drawAll(false));
}

}  // namespace
}  // namespace qel
