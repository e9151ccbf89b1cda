// Runs of draws: they nest, the outermost end hands the state back, and the
// quads RendererGL2 holds within a run give the picture that the same draws
// give one by one.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numeric>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "helpers/RecordingRenderer.h"
#include "qel/image/Texture2D.h"
#include "qel/math/MatrixBuilders.h"
#include "qel/math/MatrixMath.h"
#include "qel/sprites/Font.h"
#include "qel/sprites/Layer.h"
#include "qel/sprites/RendererGL2.h"
#include "qel/sprites/Sprite.h"
#include "support/GLContext.h"

namespace qel {
namespace {

using test::RecordingRenderer;

TEST(RendererRunTest, RunsNestAndOnlyTheOutermostEndFlushes) {
  RecordingRenderer renderer;
  renderer.beginDraws();
  renderer.beginDraws();
  renderer.draw(nullptr, Mat4(), Mat3(), Color(1, 1, 1, 1), nullptr);
  renderer.endDraws();
  // The inner end only lowers the nesting, so the run is still open and the draw above has not
  // been followed by a flush.
  EXPECT_TRUE(renderer.inRun());
  EXPECT_EQ(renderer.flushes, 0);
  renderer.endDraws();
  EXPECT_FALSE(renderer.inRun());
  EXPECT_EQ(renderer.flushes, 1);
  renderer.draw(nullptr, Mat4(), Mat3(), Color(1, 1, 1, 1), nullptr);
  // A fatal assertion, because the next two lines index calls[0] and calls[1] and would read past
  // a shorter list.
  ASSERT_EQ(renderer.calls.size(), 2u);
  EXPECT_TRUE(renderer.calls[0].inRun);
  EXPECT_FALSE(renderer.calls[1].inRun);
}

TEST(RendererRunDeathTest, EndWithoutBeginStops) {
  // The statement runs in a child process, so its exit does not end the test program. The balanced
  // pair comes first: the end that stops is one that follows a finished run, not one on a fresh
  // renderer.
  EXPECT_EXIT(
      {
        RecordingRenderer renderer;
        renderer.beginDraws();
        renderer.endDraws();
        renderer.endDraws();
      },
      testing::ExitedWithCode(1), "Renderer::endDraws without beginDraws.\n");
}

// The side of the framebuffer and of the projection alike, so one world unit is one pixel.
constexpr int kSize = 256;

// Each texel random, premultiplied: a wrong texture coordinate shows.
std::vector<unsigned char> noise(int width, int height, std::mt19937& random) {
  std::vector<unsigned char> pixels;
  for (int i = 0; i < width * height; ++i) {
    // Alpha is drawn first because it bounds the colours: with alpha 100 each channel is a
    // remainder by 101, 0 to 100, and with alpha 0 a remainder by 1, which is 0.
    const int alpha = static_cast<int>(random() % 256);
    for (int c = 0; c < 3; ++c)
      pixels.push_back(static_cast<unsigned char>(random() % (alpha + 1)));
    pixels.push_back(static_cast<unsigned char>(alpha));
  }
  return pixels;
}

// The texture matrix of frame `frame` of a sheet of 8 x 8 frames.
Mat3 frameOf(int frame) {
  // Sprite itself works out the matrix, so the tests use the engine's own frame layout. The
  // whole-pixel test below relies on frame i being column i % 8 of row i / 8.
  qel::Sprite sheet;
  sheet.numberOfColumns = 8;
  sheet.numberOfRows = 8;
  return sheet.frameTexMatrix(frame);
}

// One draw of a sprite: its matrix, frame, tint and texture (or none).
struct SpriteDraw {
  Mat4 matrix;
  Mat3 texMatrix;
  Color color;
  // Borrowed: the texture has to outlive the draws that name it.
  Texture2D* texture;
};

class RendererGL2RunTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so no test draws without a context.
    ASSERT_TRUE(gl.ok()) << "no headless OpenGL context: " << gl.error();
    renderer.init();
    renderer.projection = ortho(0, kSize, 0, kSize, -1, 1);
    // Premultiplied blending: the source is added to what is there times (1 - source alpha). Where
    // translucent sprites overlap, the result depends on their order, so a run that reordered its
    // quads would give another picture.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0, 0, 0, 0);
    // The list is evaluated before the loop variable comes into scope, so &sheet here is the
    // member; inside the body the name means the loop variable.
    for (Texture2D* sheet : {&sheet, &otherSheet}) {
      const std::vector<unsigned char> pixels = noise(64, 64, random);
      sheet->initWithData(pixels.data(), 64, 64, 32);
    }
  }
  // Some tests point this global at the fixture's renderer or at a local recorder; it must not
  // outlast either. TearDown also runs after a failed assertion.
  void TearDown() override { currentRenderer = nullptr; }

  // count sprites turned, stretched and moved at random, their frames taken
  // from a shuffled sheet; every 16th from the other sheet, every 23rd
  // untextured.
  std::vector<SpriteDraw> sprites(int count) {
    // A permutation of 0 to 63. Indexed by i % 64 below, it uses each frame once in every 64
    // draws.
    std::vector<int> frames(64);
    std::iota(frames.begin(), frames.end(), 0);
    std::shuffle(frames.begin(), frames.end(), random);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<SpriteDraw> draws;
    for (int i = 0; i < count; ++i) {
      // Read from right to left: the unit square is centred on the origin, stretched to between 2
      // and 32 pixels a side, turned by up to about a full turn, then moved to a point in the
      // view. The compiler may choose the order of these random calls, which does no harm because
      // both pictures of a test come from one list.
      const Mat4 matrix = translation({unit(random) * kSize, unit(random) * kSize, 0}) *
                          rotationZ(unit(random) * 6.3) *
                          scaling({2 + unit(random) * 30, 2 + unit(random) * 30, 1}) *
                          translation({-0.5, -0.5, 0});
      // The test for 23 comes first, so draw 368, a multiple of both 16 and 23, is untextured.
      // Draw 0 is untextured too.
      Texture2D* texture = i % 23 == 0 ? nullptr : i % 16 == 0 ? &otherSheet : &sheet;
      draws.push_back({matrix, frameOf(frames[i % 64]),
                       Color(unit(random), unit(random), unit(random), unit(random)), texture});
    }
    return draws;
  }

  // The framebuffer after drawing, from a clear one.
  std::vector<std::uint8_t> picture(const std::function<void()>& draw) {
    // Only the colour buffer is cleared, to the transparent black set in SetUp. The callback must
    // end each run it begins, since the pixels are read straight after it.
    glClear(GL_COLOR_BUFFER_BIT);
    draw();
    return gl.readPixels();
  }

  void drawEach(std::span<const SpriteDraw> draws) {
    for (const SpriteDraw& d : draws)
      renderer.draw(nullptr, d.matrix, d.texMatrix, d.color, d.texture);
  }

  // Declared first, so the context exists before the renderer and the textures and is destroyed
  // after them.
  GLContext gl{kSize, kSize};
  RendererGL2 renderer;
  Texture2D sheet;
  Texture2D otherSheet;
  // A fixed seed, and a new fixture for each test: a test's numbers do not depend on which tests
  // ran before it.
  std::mt19937 random{23};
};

// How two pictures differ: the bytes that do and the largest difference.
std::string differences(const std::vector<std::uint8_t>& one,
                        const std::vector<std::uint8_t>& two) {
  if (one.size() != two.size()) return "sizes differ";
  int count = 0, largest = 0;
  for (size_t i = 0; i < one.size(); ++i) {
    // Bytes are promoted to int before the subtraction, so 3 - 5 gives -2 and counts as 2 instead
    // of wrapping.
    const int d = std::abs(one[i] - two[i]);
    count += d != 0;
    largest = std::max(largest, d);
  }
  return std::to_string(count) + " bytes differ, by up to " + std::to_string(largest);
}

// The pixels that something was drawn on.
int coverage(const std::vector<std::uint8_t>& pixels) {
  int covered = 0;
  // Starts at the first alpha byte and steps by a whole pixel, so the result counts pixels, not
  // bytes. A pixel with alpha 0 counts as not drawn on.
  for (size_t i = 3; i < pixels.size(); i += 4) covered += pixels[i] != 0;
  return covered;
}

TEST_F(RendererGL2RunTest, HeldSpritesGiveThePictureOfSpritesDrawnOneByOne) {
  // A line mesh in the middle makes the run draw what it holds first; more
  // than two full batches of one texture fill the batch on the way.
  Mesh lines;
  lines.primitive = Mesh::linesPrimitive;
  // Two vertices and one line; a line takes two indices.
  lines.allocate(2, 1);
  const float ends[] = {10.5f, 3.5f, 0, 240.5f, 250.5f, 0};
  std::copy(std::begin(ends), std::end(ends), lines.vertices.get());
  lines.indices[0] = 0;
  lines.indices[1] = 1;
  std::vector<SpriteDraw> mixed = sprites(1000);
  std::vector<SpriteDraw> oneSheet = sprites(2 * RendererGL2::maxBatchQuads + 3);
  // With one texture throughout, no change of texture comes between the quads.
  for (SpriteDraw& d : oneSheet) d.texture = &sheet;
  for (std::span<const SpriteDraw> draws : {std::span(mixed), std::span(oneSheet)}) {
    auto scene = [&] {
      // Each list must hold at least 500 draws, as first() and subspan() do not check their
      // argument.
      drawEach(draws.first(500));
      renderer.draw(&lines, Mat4(), Mat3(), Color(1, 1, 0, 1), nullptr);
      drawEach(draws.subspan(500));
    };
    const std::vector<std::uint8_t> oneByOne = picture(scene);
    const std::vector<std::uint8_t> held = picture([&] {
      renderer.beginDraws();
      scene();
      renderer.endDraws();
    });
    // Two blank pictures would also be equal, so at least an eighth of the view, over 8192 pixels,
    // must be covered.
    EXPECT_GT(coverage(oneByOne), kSize * kSize / 8);
    EXPECT_TRUE(held == oneByOne) << differences(held, oneByOne);
  }
}

TEST_F(RendererGL2RunTest, AStringGivesThePictureOfItsGlyphsDrawnOneByOne) {
  Font font;
  font.numberOfColumns = 8;
  font.numberOfRows = 8;
  // Fractional metrics, together with the turned matrix below, put glyph corners off the pixel
  // grid, where a corner computed differently would show.
  font.widths.assign(64, 7.3);
  font.lefts.assign(64, 0.6);
  font.lineHeight = 9.5;
  const std::vector<unsigned char> pixels = noise(64, 64, random);
  font.initWithData(pixels.data(), 64, 64, 32);
  std::string text;
  // Characters 32 to 95, one for each of the 64 frames, with a line break at i = 39, 79 and so on
  // up to 479.
  for (int i = 0; i < 500; ++i)
    text += i % 40 == 39 ? '\n' : static_cast<char>(' ' + random() % 64);
  const Mat4 turned = translation({20, 240, 0}) * rotationZ(-0.2);
  auto drawText = [&] {
    font.drawString(turned, Color(0.9, 0.6, 0.3, 0.8), text.c_str(), "left", 0, 0, 0.8);
  };

  RecordingRenderer recorder;
  currentRenderer = &recorder;
  drawText();
  // One draw for each character but the line breaks, spaces included: 500 - 12 = 488.
  ASSERT_EQ(recorder.calls.size(), text.size() - std::count(text.begin(), text.end(), '\n'));
  const std::vector<std::uint8_t> oneByOne = picture([&] {
    // The recorded calls are replayed outside any run, so each quad is drawn alone.
    for (const auto& call : recorder.calls)
      renderer.draw(nullptr, call.matrix, call.texMatrix, call.color, call.texture);
  });
  // The same call now reaches the real renderer. The test opens no run here, so whatever is held
  // is held by drawString itself.
  currentRenderer = &renderer;
  const std::vector<std::uint8_t> held = picture(drawText);
  EXPECT_GT(coverage(oneByOne), kSize * kSize / 8);
  EXPECT_TRUE(held == oneByOne) << differences(held, oneByOne);
}

TEST_F(RendererGL2RunTest, HeldQuadsWaitForTheOutermostEndWhichHandsTheStateBack) {
  std::vector<SpriteDraw> draws = sprites(20);
  for (SpriteDraw& d : draws) d.texture = &sheet;
  glClear(GL_COLOR_BUFFER_BIT);
  renderer.beginDraws();
  renderer.beginDraws();
  drawEach(draws);
  renderer.endDraws();
  EXPECT_EQ(coverage(gl.readPixels()), 0) << "an inner end drew what the run holds";
  renderer.endDraws();
  EXPECT_GT(coverage(gl.readPixels()), 1000);
  for (GLenum binding :
       {GL_ARRAY_BUFFER_BINDING, GL_ELEMENT_ARRAY_BUFFER_BINDING, GL_CURRENT_PROGRAM}) {
    // A failed query leaves the variable as it was, so -1 keeps an error from passing for the
    // expected 0.
    GLint name = -1;
    glGetIntegerv(binding, &name);
    EXPECT_EQ(name, 0) << binding;
  }
  for (GLuint attribute = 0; attribute < 4; ++attribute) {
    GLint enabled = -1;
    glGetVertexAttribiv(attribute, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    EXPECT_EQ(enabled, GL_FALSE) << "attribute " << attribute;
  }
}

TEST_F(RendererGL2RunTest, SpritesOnWholePixelsShowTheirTexelsUnblended) {
  Texture2D tiles;
  const std::vector<unsigned char> texels = noise(64, 64, random);
  tiles.initWithData(texels.data(), 64, 64, 32);
  std::vector<SpriteDraw> draws;
  // Each 8 x 8 texel frame fills 8 x 8 pixels exactly. Steps of 24 and 30 leave gaps between the
  // sprites, and the last one ends at (179, 223), inside the view.
  for (int i = 0; i < 64; ++i)
    draws.push_back({translation({3.0 + i % 8 * 24, 5.0 + i / 8 * 30, 0}) * scaling({8, 8, 1}),
                     frameOf(i), Color(1, 1, 1, 1), &tiles});
  const std::vector<std::uint8_t> oneByOne = picture([&] { drawEach(draws); });
  const std::vector<std::uint8_t> held = picture([&] {
    renderer.beginDraws();
    drawEach(draws);
    renderer.endDraws();
  });
  EXPECT_TRUE(held == oneByOne) << differences(held, oneByOne);
  int wrong = 0;
  for (int i = 0; i < 64; ++i)
    for (int dy = 0; dy < 8; ++dy)
      for (int dx = 0; dx < 8; ++dx) {
        const int x = 3 + i % 8 * 24 + dx, y = 5 + i / 8 * 30 + dy;
        const int tx = i % 8 * 8 + dx, ty = i / 8 * 8 + dy;
        // Sprite 10, for example, is column 2 of row 1: its corner pixel (51, 35) must equal texel
        // (16, 8). Translucent texels match as well, because blending over a clear background adds
        // nothing to them.
        for (int channel = 0; channel < 4; ++channel)
          wrong += held[(y * kSize + x) * 4 + channel] != texels[(ty * 64 + tx) * 4 + channel];
      }
  EXPECT_EQ(wrong, 0) << "bytes unlike their texels";
  GLint sampler = -1;
  // This asks about the active texture unit. A sampler object bound there would override the
  // filtering of any texture used on that unit later.
  glGetIntegerv(GL_SAMPLER_BINDING, &sampler);
  EXPECT_EQ(sampler, 0) << "a sampler left bound";
}

// A node that draws a sprite through the renderer.
class SpriteNode : public Node {
 public:
  explicit SpriteNode(const SpriteDraw& sprite) : sprite_(sprite) {}
  void draw() override {
    currentRenderer->draw(nullptr, sprite_.matrix, sprite_.texMatrix, sprite_.color,
                          sprite_.texture);
  }

 private:
  SpriteDraw sprite_;
};

// A node that draws a translucent band across the view with fixed-function
// calls of its own, from a client-side array, after flush(): it relies on the
// state flush() hands back (no program, no buffer, no attribute array).
class OwnGLNode : public Node {
 public:
  void draw() override {
    // The sprites held so far must be drawn before the band, or they would end up on top of it.
    currentRenderer->flush();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kSize, 0, kSize, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glColor4f(0.2f, 0.1f, 0.4f, 0.5f);
    const float band[] = {0, 100, kSize, 100, kSize, 150, 0, 150};
    glEnableClientState(GL_VERTEX_ARRAY);
    // The pointer is a memory address only while no array buffer is bound; otherwise OpenGL would
    // take it as an offset into that buffer. The array is read by glDrawArrays, so it has to live
    // until then.
    glVertexPointer(2, GL_FLOAT, 0, band);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glDisableClientState(GL_VERTEX_ARRAY);
  }
};

TEST_F(RendererGL2RunTest, ANodeDrawingItsOwnAfterFlushKeepsThePicture) {
  const std::vector<SpriteDraw> draws = sprites(400);
  auto fill = [&](Node& root) {
    for (int i = 0; i < 400; ++i) {
      // The band goes between sprites 199 and 200. Nodes made here pass to the root, which
      // destroys them, and each root needs its own set because a node has one parent.
      if (i == 200) root.addChild(new OwnGLNode);
      root.addChild(new SpriteNode(draws[i]));
    }
  };
  Node plain;   // draws each sprite at once
  Layer layer;  // one run
  fill(plain);
  fill(layer);
  currentRenderer = &renderer;
  const std::vector<std::uint8_t> oneByOne = picture([&] { plain.draw(); });
  const std::vector<std::uint8_t> held = picture([&] { layer.draw(); });
  EXPECT_GT(coverage(oneByOne), kSize * kSize / 8);
  EXPECT_TRUE(held == oneByOne) << differences(held, oneByOne);
}

}  // namespace
}  // namespace qel
