/*
 * Draws small scenes through RendererGL1 and RendererGL2 into a 32 x 32 headless framebuffer and
 * checks the pixels read back. The parameterised tests run once for each entry of kKinds, on a
 * context, renderer and sheet made anew by the fixture. The later tests compare one whole scene
 * between the two renderers, look at the buffers and bindings RendererGL2 leaves, and mix both
 * renderers with foreign OpenGL calls in one context. The context has to exist before a renderer
 * is initialized or a texture filled, and has to outlive them, so it is declared first throughout.
 */
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

#include "support/GLContext.h"
#include "qel/image/CubeMap.h"
#include "qel/image/Texture2D.h"
#include "qel/math/MatrixBuilders.h"
#include "qel/math/MatrixMath.h"
#include "qel/sprites/Polygon.h"
#include "qel/sprites/RendererGL1.h"
#include "qel/sprites/RendererGL2.h"

namespace qel {
namespace {

using Rgba = GLContext::Rgba;

// Framebuffer and projection share this size, so world coordinates are pixel coordinates with the
// origin at the bottom left.
constexpr int kSize = 32;

// Holds a factory and not a renderer, because the table is built at program start, before there is
// any OpenGL context. The caller still has to call init() on what make returns.
struct RendererKind {
  const char* name;
  std::function<std::unique_ptr<Renderer>()> make;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of RendererKind;
// without it a failure would print the parameter as raw bytes.
void PrintTo(const RendererKind& kind, std::ostream* out) {
  *out << kind.name;
}

// The comparison test picks entries 0 and 1 by index. The names become test name suffixes, so they
// must be unique and made of letters, digits or underscores.
const RendererKind kKinds[] = {
    {"GL1", [] { return std::make_unique<RendererGL1>(); }},
    {"GL2", [] { return std::make_unique<RendererGL2>(); }},
};

// An 8 x 8 sheet of 2 x 2 frames, 4 x 4 texels each, bottom row first:
// frame (0, 0) red, (1, 0) green, (0, 1) blue, (1, 1) white.
std::vector<unsigned char> sheetPixels() {
  const Rgba colors[2][2] = {{{255, 0, 0, 255}, {0, 255, 0, 255}},
                             {{0, 0, 255, 255}, {255, 255, 255, 255}}};
  std::vector<unsigned char> pixels;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // Indexed by row, then column: texel (5, 2) takes colors[0][1], green.
      const Rgba& c = colors[y / 4][x / 4];
      pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
    }
  return pixels;
}

// The texture matrix of frame (column, row) of a sheet of 2 x 2 frames.
Mat3 frameMatrix(int column, int row) {
  Mat3 m;
  // Column-major, with the offset in elements 6 and 7. Frame (1, 0) maps u from 0..1 to 0.5..1 and
  // v from 0..1 to 0..0.5; the last diagonal element keeps its 1 from the identity.
  m[0] = m[4] = 0.5;
  m[6] = column * 0.5;
  m[7] = row * 0.5;
  return m;
}

// Scales the unit square first and then moves it, so (x, y) is its bottom left corner in pixels
// and the size does not affect the position.
Mat4 placed(double x, double y, double width, double height) {
  return translation({x, y, 0}) * scaling({width, height, 1});
}

// A tolerance of one absorbs rounding: 0.5 * 255 is 127.5, which may be stored as 127 or 128.
bool near(const Rgba& a, const Rgba& b, int tolerance = 1) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

std::string show(const Rgba& p) {
  return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) +
         ", " + std::to_string(p.a) + ")";
}

// A macro, so that a failure reports the line of the caller; it expects a variable gl in scope. An
// expected value written with braces needs parentheses around it, since the preprocessor would
// split it at its commas.
#define EXPECT_PIXEL(x, y, expected)                                                             \
  do {                                                                                           \
    Rgba actual = gl.pixel(x, y);                                                                \
    EXPECT_TRUE(near(actual, expected)) << "at (" << (x) << ", " << (y) << ") " << show(actual); \
  } while (0)

class RendererTest : public testing::TestWithParam<RendererKind> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.ok()) << gl.error();
    renderer = GetParam().make();
    renderer->init();
    renderer->projection = ortho(0, kSize, 0, kSize, -1, 1);
    std::vector<unsigned char> pixels = sheetPixels();
    sheet.initWithData(pixels.data(), 8, 8, 32);
  }

  // Destroyed last, after the renderer and the sheet that hold objects in it.
  GLContext gl{kSize, kSize};
  std::unique_ptr<Renderer> renderer;
  Texture2D sheet;
};

TEST_P(RendererTest, FrameTextureMatrixSelectsTheFrameTexels) {
  struct Case {
    int column, row;
    Rgba expected;
  } cases[] = {{0, 0, {255, 0, 0, 255}},
               {1, 0, {0, 255, 0, 255}},
               {0, 1, {0, 0, 255, 255}},
               {1, 1, {255, 255, 255, 255}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "frame " << c.column << ", " << c.row);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer->draw(nullptr, placed(8, 8, 16, 16), frameMatrix(c.column, c.row), Color(1, 1, 1, 1),
                   &sheet);
    // The quad covers 8 to 24 both ways. The three samples are its centre and points two pixels in
    // from opposite corners, so a matrix that reached into a neighbouring frame would show.
    EXPECT_PIXEL(10, 10, c.expected);
    EXPECT_PIXEL(16, 16, c.expected);
    EXPECT_PIXEL(21, 21, c.expected);
    EXPECT_PIXEL(4, 16, (Rgba{0, 0, 0, 0}));   // left of the quad
    EXPECT_PIXEL(16, 27, (Rgba{0, 0, 0, 0}));  // above it
  }
}

TEST_P(RendererTest, IdentityTextureMatrixSpreadsTheWholeSheet) {
  renderer->draw(nullptr, placed(0, 0, kSize, kSize), Mat3(), Color(1, 1, 1, 1), &sheet);
  // Each frame now covers 16 x 16 pixels. The samples keep well away from the borders at 16, where
  // filtering could mix two colours.
  EXPECT_PIXEL(6, 6, (Rgba{255, 0, 0, 255}));
  EXPECT_PIXEL(25, 6, (Rgba{0, 255, 0, 255}));
  EXPECT_PIXEL(6, 25, (Rgba{0, 0, 255, 255}));
  EXPECT_PIXEL(25, 25, (Rgba{255, 255, 255, 255}));
}

TEST_P(RendererTest, ColorMultipliesTheTexture) {
  renderer->draw(nullptr, placed(0, 0, kSize, kSize), frameMatrix(1, 1), Color(0.5, 0.25, 1, 1),
                 &sheet);
  // The white frame shows the tint itself: 0.25 * 255 = 63.75, stored as 64.
  EXPECT_PIXEL(16, 16, (Rgba{128, 64, 255, 255}));
  glClear(GL_COLOR_BUFFER_BIT);
  renderer->draw(nullptr, placed(0, 0, kSize, kSize), frameMatrix(1, 0), Color(0.5, 0.5, 1, 1),
                 &sheet);
  // On the green frame the tint's red and blue are multiplied by 0, so only half of the green
  // remains.
  EXPECT_PIXEL(16, 16, (Rgba{0, 128, 0, 255}));
}

TEST_P(RendererTest, UntexturedDrawGivesThePlainColor) {
  // The frame matrix must have no effect without a texture. The quad spans x 4 to 12 and y 4 to
  // 24, and 0.2 * 255 = 51.
  renderer->draw(nullptr, placed(4, 4, 8, 20), frameMatrix(0, 0), Color(0.2, 0.4, 0.6, 1), nullptr);
  EXPECT_PIXEL(8, 20, (Rgba{51, 102, 153, 255}));
  EXPECT_PIXEL(14, 20, (Rgba{0, 0, 0, 0}));
  EXPECT_PIXEL(8, 26, (Rgba{0, 0, 0, 0}));
}

TEST_P(RendererTest, TextureNeverUploadedDrawsThePlainColor) {
  Texture2D neverUploaded;
  // A texture object without pixels must act like a null one, giving the same colour as in the
  // test above.
  renderer->draw(nullptr, placed(4, 4, 8, 20), Mat3(), Color(0.2, 0.4, 0.6, 1), &neverUploaded);
  EXPECT_PIXEL(8, 20, (Rgba{51, 102, 153, 255}));
}

TEST_P(RendererTest, LineMeshDrawsLinesOnly) {
  // A square outline from (4.5, 4.5) to (27.5, 27.5): four lines, 8 indices.
  Mesh outline;
  outline.primitive = Mesh::linesPrimitive;
  outline.allocate(4, 4);
  // Corners at .5 run the lines through pixel centres, along rows and columns 4 and 27, so
  // rounding cannot move them to a neighbouring pixel.
  const float corners[] = {4.5f, 4.5f, 0, 27.5f, 4.5f, 0, 27.5f, 27.5f, 0, 4.5f, 27.5f, 0};
  const std::uint16_t lines[] = {0, 1, 1, 2, 2, 3, 3, 0};
  std::copy(std::begin(corners), std::end(corners), outline.vertices.get());
  std::copy(std::begin(lines), std::end(lines), outline.indices.get());
  renderer->draw(&outline, Mat4(), Mat3(), Color(1, 1, 0, 1), nullptr);
  const Rgba yellow{255, 255, 0, 255}, clear{0, 0, 0, 0};
  EXPECT_PIXEL(16, 4, yellow);
  EXPECT_PIXEL(27, 16, yellow);
  EXPECT_PIXEL(16, 27, yellow);
  EXPECT_PIXEL(4, 16, yellow);
  EXPECT_PIXEL(16, 16, clear);
  EXPECT_PIXEL(10, 10, clear);
  EXPECT_PIXEL(1, 1, clear);
}

TEST_P(RendererTest, FilledConcavePolygonLeavesItsNotchEmpty) {
  // An arrowhead pointing right: the notch between (0, 0), (30, 15), (0, 30) is cut
  // in from the left up to (12, 15).
  Polygon arrow;
  // The points above moved by (1, 1). A plain triangle fan from the first vertex would cover the
  // notch: its triangle (1, 1), (31, 16), (1, 31) contains the sample (6, 16).
  arrow.setVertices({{1, 1}, {31, 16}, {1, 31}, {13, 16}});
  arrow.color = Color(0, 1, 0, 1);
  Node root;
  root.addChild(&arrow);
  currentRenderer = renderer.get();
  root.draw();
  currentRenderer = nullptr;
  // A node destroys the children it still has, and this one lives on the stack, so it must be
  // detached before the root goes.
  root.removeChild(&arrow);
  const Rgba green{0, 255, 0, 255}, clear{0, 0, 0, 0};
  EXPECT_PIXEL(20, 16, green);
  EXPECT_PIXEL(14, 20, green);
  EXPECT_PIXEL(14, 12, green);
  EXPECT_PIXEL(6, 16, clear);  // in the notch
  EXPECT_PIXEL(10, 16, clear);
  EXPECT_PIXEL(28, 28, clear);
}

TEST_P(RendererTest, EmptyMeshDrawsNothing) {
  Mesh empty;
  empty.allocate(0, 0);
  // A mesh without indices is not the same as a null mesh: mistaken for the unit square, it would
  // fill the whole view.
  renderer->draw(&empty, placed(0, 0, kSize, kSize), Mat3(), Color(1, 1, 1, 1), &sheet);
  std::vector<std::uint8_t> pixels = gl.readPixels();
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), static_cast<long>(pixels.size()));
}

INSTANTIATE_TEST_SUITE_P(Both, RendererTest, testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// One scene of every kind of draw, read back whole.
std::vector<std::uint8_t> drawScene(const RendererKind& kind, std::string* error) {
  GLContext gl(kSize, kSize);
  if (!gl.ok()) {
    *error = gl.error();
    // On failure the error is set and the picture is empty; callers must look at one of them
    // before using the pixels.
    return {};
  }
  std::unique_ptr<Renderer> renderer = kind.make();
  renderer->init();
  renderer->projection = ortho(0, kSize, 0, kSize, -1, 1);
  std::vector<unsigned char> pixels = sheetPixels();
  Texture2D sheet;
  sheet.initWithData(pixels.data(), 8, 8, 32);
  renderer->draw(nullptr, placed(0, 0, 20, 20), Mat3(), Color(1, 1, 1, 1), &sheet);
  // Turned and overlapping the first quad, so slanted edges and drawing order are compared too.
  renderer->draw(nullptr, placed(12, 12, 20, 10) * rotationZ(0.3), frameMatrix(1, 1),
                 Color(0.3, 0.6, 0.9, 1), &sheet);
  Polygon star;
  star.setVertices({{16, 2}, {20, 12}, {30, 14}, {21, 19}, {24, 30}, {16, 23}, {6, 28}, {10, 18}});
  star.color = Color(1, 0.5, 0, 1);
  // A copy takes the star's vertices. Added after the star, it draws its outline on top of the
  // filled shape.
  Polygon outline(star);
  outline.drawType = Polygon::linesDrawType;
  outline.color = Color(0, 0, 1, 1);
  Node root;
  root.addChild(&star);
  root.addChild(&outline);
  currentRenderer = renderer.get();
  root.draw();
  currentRenderer = nullptr;
  root.removeAllChildren();
  return gl.readPixels();
}

TEST(RendererComparisonTest, BothRenderersDrawTheSamePicture) {
  std::string error;
  std::vector<std::uint8_t> one = drawScene(kKinds[0], &error);
  ASSERT_TRUE(error.empty()) << error;
  std::vector<std::uint8_t> two = drawScene(kKinds[1], &error);
  // Also catches a second context that failed, as its picture would be empty. The loop below reads
  // both by one index and needs equal sizes.
  ASSERT_EQ(one.size(), two.size());
  int differing = 0, drawn = 0;
  for (size_t i = 0; i < one.size(); ++i) {
    // Counts bytes, not pixels; the renderers may differ by up to 2 in a byte through rounding.
    differing += std::abs(one[i] - two[i]) > 2;
    drawn += one[i] != 0;
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(drawn, static_cast<int>(one.size() / 4));  // the scene is not blank
}

TEST(RendererGL2Test, UnitSquareUsesItsOwnBuffersAndMeshesAreStreamed) {
  GLContext gl(kSize, kSize);
  ASSERT_TRUE(gl.ok()) << gl.error();
  RendererGL2 renderer;
  renderer.init();
  // Reads a buffer's size through the index binding and then releases it, so the query leaves no
  // binding for the next draw.
  auto bytesIn = [](GLuint buffer) {
    GLint bytes = -1;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &bytes);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    return bytes;
  };
  // The cast gives both list elements the type Mesh*. Null and the renderer's own square must take
  // the same path.
  for (Mesh* square : {static_cast<Mesh*>(nullptr), &renderer.unitSquare})
    renderer.draw(square, Mat4(), Mat3(), Color(1, 1, 1, 1), nullptr);
  // Two triangles of 16-bit indices: 6 * 2 = 12 bytes.
  EXPECT_EQ(bytesIn(renderer.squareIndexBuffer), 12);
  EXPECT_EQ(bytesIn(renderer.meshIndexBuffer), 0);  // nothing streamed for the square
  Mesh lines;
  lines.primitive = Mesh::linesPrimitive;
  lines.allocate(2, 4);
  std::fill_n(lines.vertices.get(), 6, 0.0f);
  std::fill_n(lines.indices.get(), 8, std::uint16_t{1});
  renderer.draw(&lines, Mat4(), Mat3(), Color(1, 1, 1, 1), nullptr);
  // Four lines have 8 indices of 2 bytes each, 16 bytes in all, now in the streaming buffer.
  EXPECT_EQ(bytesIn(renderer.meshIndexBuffer), 16);
}

// What the renderers leave behind, as Renderer.h states it.
TEST(RendererGL2Test, LeavesNoBufferOrProgramBound) {
  GLContext gl(kSize, kSize);
  ASSERT_TRUE(gl.ok()) << gl.error();
  RendererGL2 renderer;
  renderer.init();
  renderer.draw(nullptr, Mat4(), Mat3(), Color(1, 1, 1, 1), nullptr);
  for (GLenum binding : {GL_ARRAY_BUFFER_BINDING, GL_ELEMENT_ARRAY_BUFFER_BINDING, GL_CURRENT_PROGRAM}) {
    GLint name = -1;
    glGetIntegerv(binding, &name);
    EXPECT_EQ(name, 0) << binding;
  }
}

// What an embedding program may do between the engine's draws: a solid
// yellow quad at x 24 to 32 drawn from buffers of its own, which it leaves
// bound, with a texture of its own bound on unit 3, left active.
class ProgramsOwnDraw {
 public:
  // Needs a current context and leaves both buffers bound, so what runs next already meets foreign
  // bindings.
  ProgramsOwnDraw() {
    const float corners[] = {24, 0, 32, 0, 32, 12, 24, 12};
    const std::uint16_t order[] = {0, 1, 2, 0, 2, 3};
    glGenBuffers(2, buffers_);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof order, order, GL_STATIC_DRAW);
    glGenTextures(1, &texture_);
  }
  ~ProgramsOwnDraw() {
    glDeleteBuffers(2, buffers_);
    glDeleteTextures(1, &texture_);
  }

  void draw() {
    glUseProgram(0);
    // Enabling GL_TEXTURE_2D is state of the active unit, so unit 0 is selected before texturing
    // is turned off there.
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kSize, 0, kSize, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor4f(1, 1, 0, 1);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    // With its own buffer bound, the null pointer means offset 0 in that buffer.
    glVertexPointer(2, GL_FLOAT, 0, nullptr);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    // Done last on purpose: a renderer or an upload that assumed unit 0 was active would bind its
    // texture to unit 3 here and go wrong in the next step.
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, texture_);
  }

 private:
  GLuint buffers_[2] = {};
  GLuint texture_ = 0;
};

// Both renderers, a cube map upload and the program's own draw, in every
// order, in one context: each order gives the same picture.
TEST(RendererMixingTest, AnyOrderGivesTheSamePicture) {
  GLContext gl(kSize, kSize);
  ASSERT_TRUE(gl.ok()) << gl.error();
  RendererGL1 one;
  RendererGL2 two;
  for (Renderer* renderer : std::initializer_list<Renderer*>{&one, &two}) {
    renderer->init();
    renderer->projection = ortho(0, kSize, 0, kSize, -1, 1);
  }
  const std::vector<unsigned char> pixels = sheetPixels();
  Texture2D sheet;
  sheet.initWithData(pixels.data(), 8, 8, 32);
  const unsigned char magenta[] = {255, 0, 255, 255};
  const void* faces[6] = {magenta, magenta, magenta, magenta, magenta, magenta};
  CubeMap sky(1);
  ProgramsOwnDraw own;

  // The three quads stand side by side, at x 0 to 12, 12 to 24 and 24 to 32, and the upload draws
  // nothing. No step covers another's pixels, so any difference between orders comes from state
  // left behind.
  const std::vector<std::pair<std::string, std::function<void()>>> steps = {
      {"GL1", [&] { one.draw(nullptr, placed(0, 0, 12, 12), frameMatrix(0, 0), Color(1, 1, 1, 1), &sheet); }},
      {"GL2", [&] { two.draw(nullptr, placed(12, 0, 12, 12), frameMatrix(1, 0), Color(1, 1, 1, 1), &sheet); }},
      {"cube map", [&] { sky.initWithData(faces, 1, 32); }},
      {"own draw", [&] { own.draw(); }},
  };
  // Must start in ascending order: next_permutation then goes through all 24 orders before it
  // returns false.
  std::vector<int> order = {0, 1, 2, 3};
  std::vector<std::uint8_t> first;
  do {
    std::string named;
    for (int step : order) named += steps[step].first + ", ";
    SCOPED_TRACE(named);
    // Only the pixels are reset. Bindings and the active unit carry over, so the last step of one
    // order also comes before the first step of the next.
    glClear(GL_COLOR_BUFFER_BIT);
    for (int step : order) steps[step].second();
    EXPECT_PIXEL(6, 6, (Rgba{255, 0, 0, 255}));
    EXPECT_PIXEL(18, 6, (Rgba{0, 255, 0, 255}));
    EXPECT_PIXEL(28, 6, (Rgba{255, 255, 0, 255}));
    EXPECT_PIXEL(16, 24, (Rgba{0, 0, 0, 0}));
    // The first order's picture is the reference for the ones after it.
    if (first.empty()) first = gl.readPixels();
    EXPECT_TRUE(gl.readPixels() == first);
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST(RendererGL2DeathTest, DrawBeforeInitStops) {
  // No context is made here, so draw() has to stop before it needs OpenGL.
  EXPECT_EXIT(
      {
        RendererGL2 renderer;
        renderer.draw(nullptr, Mat4(), Mat3(), Color(1, 1, 1, 1), nullptr);
      },
      testing::ExitedWithCode(1), "RendererGL2 draw called before initialization.\n");
}

}  // namespace
}  // namespace qel
