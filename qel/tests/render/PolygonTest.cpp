/*
 * Drives Polygon through a recording renderer and inspects the indices, vertices, matrix and color
 * it receives. Drawing builds a mesh on demand, as ear-clipped triangles or as a closed line loop,
 * and keeps it until the vertices change; several tests therefore draw, modify and draw again. The
 * rest covers point containment, arithmetic, copying and the text form. Drawing goes through the
 * global currentRenderer, which tests must set before and clear after, since the renderers are
 * locals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "helpers/RecordingRenderer.h"
#include "qel/math/MatrixBuilders.h"
#include "qel/sprites/Polygon.h"

namespace qel {
namespace {

using Indices = std::vector<std::uint16_t>;

// The vertices are set before the draw type, and no mesh exists until the first draw.
Polygon polygonOf(const std::vector<Vec2>& vertices, int drawType = Polygon::filledDrawType) {
  Polygon polygon;
  polygon.setVertices(vertices);
  polygon.drawType = drawType;
  return polygon;
}

// Counter-clockwise with y pointing up, which is the direction filling needs; reversing the list
// gives the clockwise outline.
std::vector<Vec2> square(bool clockwise = false) {
  std::vector<Vec2> v{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  if (clockwise) std::reverse(v.begin(), v.end());
  return v;
}

// The indices the renderer is handed; every one of them must have been written.
Indices drawnIndices(Polygon& polygon) {
  test::RecordingRenderer renderer;
  // Any change from the identity will do: it keeps the renderer's identity-projection warning out
  // of output that a test compares exactly.
  renderer.projection[0] = 2;
  currentRenderer = &renderer;
  polygon.draw();
  // The renderer dies with this function, so the global pointer must not outlive it.
  currentRenderer = nullptr;
  // An empty result can mean either no draw call or a call without indices.
  return renderer.calls.empty() ? Indices{} : renderer.calls[0].indices;
}

// A triangle is cut off where no other vertex lies inside it. In the concave case 0, 1, 2 would
// contain vertex 3, so 1, 2, 3 goes first and 0, 1, 3 remains. A straight corner still counts as
// an ear, which is why the collinear case keeps its flat triangle.
TEST(PolygonTest, FillTriangulatesByEarClipping) {
  struct Case {
    const char* what;
    std::vector<Vec2> vertices;
    Indices triangles;
  } cases[] = {
      {"square", square(), {0, 1, 2, 0, 2, 3}},
      {"concave", {{0, 0}, {10, 5}, {0, 10}, {3, 5}}, {1, 2, 3, 0, 1, 3}},
      {"arrow", {{1, 1}, {31, 16}, {1, 31}, {13, 16}}, {1, 2, 3, 0, 1, 3}},
      {"collinear corner", {{0, 0}, {5, 0}, {10, 0}, {10, 10}}, {0, 1, 2, 0, 2, 3}},
      // An outline going the other way has no ear: nothing is drawn.
      {"clockwise", square(true), {}},
      // Crossing itself, only one ear is found before the search gives up.
      {"bow tie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, {2, 3, 0}},
  };
  for (const Case& c : cases) {
    Polygon polygon = polygonOf(c.vertices);
    EXPECT_EQ(drawnIndices(polygon), c.triangles) << c.what;
    // The mesh can be read because drawnIndices() has just built it. It holds the full vertex list
    // even where no ear was found.
    EXPECT_EQ(polygon.mesh->primitive, Mesh::trianglesPrimitive);
    EXPECT_EQ(polygon.mesh->vertexCount, polygon.size());
  }
}

TEST(PolygonTest, ReversingAClockwiseOutlineFillsIt) {
  Polygon polygon = polygonOf(square(true));
  EXPECT_TRUE(drawnIndices(polygon).empty());
  // The first draw has already built a mesh, so reverse() must also cause a rebuild; otherwise the
  // empty result would be repeated.
  polygon.reverse();
  EXPECT_EQ(drawnIndices(polygon).size(), 6u);
}

TEST(PolygonTest, OutlineIsAClosedLoopOfLines) {
  Polygon polygon = polygonOf(square(), Polygon::linesDrawType);
  // Each vertex starts one edge, so n vertices give 2n indices, and the pair 3, 0 closes the loop.
  EXPECT_EQ(drawnIndices(polygon), (Indices{0, 1, 1, 2, 2, 3, 3, 0}));
  EXPECT_EQ(polygon.mesh->primitive, Mesh::linesPrimitive);
  // Vertices take three floats apiece, so element 6 is the x of vertex 2, the corner (10, 10).
  EXPECT_EQ(polygon.mesh->vertices[3 * 2], 10.0f);
}

TEST(PolygonTest, DrawUsesTheWorldStateAndKeepsItsMesh) {
  Polygon polygon = polygonOf(square());
  polygon.worldMatrix = translation({1, 2, 0});
  polygon.worldColor = Color(0, 1, 0, 1);
  test::RecordingRenderer renderer;
  renderer.projection[0] = 2;
  currentRenderer = &renderer;
  polygon.draw();
  const Mesh* first = polygon.mesh.get();
  polygon.draw();
  // The same address after a second draw shows that an unchanged polygon is not rebuilt.
  EXPECT_EQ(polygon.mesh.get(), first);
  ASSERT_EQ(renderer.calls.size(), 2u);
  EXPECT_EQ(renderer.calls[1].matrix[13], 2);
  EXPECT_EQ(renderer.calls[1].color.g, 1);

  // Any change of the vertices is drawn: the mesh is rebuilt.
  polygon += Vec2{100, 0};
  polygon.draw();
  // Vertex 0 started at x = 0, so a stale mesh would still show 0 here.
  EXPECT_EQ(renderer.calls[2].vertices[0], 100.0f);
  polygon.setVertices({{0, 0}, {1, 0}, {1, 1}});
  polygon.draw();
  EXPECT_EQ(renderer.calls[3].indices, (Indices{0, 1, 2}));
  currentRenderer = nullptr;
}

TEST(PolygonTest, FewerThanThreeVerticesDrawNothing) {
  for (const std::vector<Vec2>& vertices : {std::vector<Vec2>{}, {{0, 0}, {1, 1}}}) {
    Polygon polygon = polygonOf(vertices);
    testing::internal::CaptureStdout();
    // The size check has to come before the renderer check, or this call would exit the process.
    polygon.draw();  // also without a renderer: no stop
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(polygon.mesh, nullptr);
  }
}

TEST(PolygonTest, OutlinesBeyondSixteenBitIndicesAreNotDrawn) {
  // One vertex over the limit. Line mode is used because it needs no ear search on this many
  // vertices.
  std::vector<Vec2> circle(Polygon::maxDrawnVertices + 1);
  for (size_t i = 0; i < circle.size(); ++i) {
    const double angle = 2 * std::numbers::pi * i / circle.size();
    circle[i] = {std::cos(angle), std::sin(angle)};
  }
  Polygon polygon = polygonOf(circle, Polygon::linesDrawType);
  polygon.name = "ring";
  testing::internal::CaptureStdout();
  EXPECT_TRUE(drawnIndices(polygon).empty());
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "WARNING: polygon ring has 32769 vertices; at most 32768 are drawn.\n");
  circle.pop_back();
  polygon.setVertices(circle);
  // Exactly at the limit the outline is drawn in full: 32768 vertices give 65536 indices.
  EXPECT_EQ(drawnIndices(polygon).size(), 2 * circle.size());
}

TEST(PolygonDeathTest, DrawStopsWithoutRendererOrWithUnknownDrawType) {
  // EXPECT_EXIT runs each draw in a child process, so the exit does not end the test and this
  // polygon stays unchanged. currentRenderer must be null here.
  Polygon polygon = polygonOf(square());
  EXPECT_EXIT(polygon.draw(), testing::ExitedWithCode(1),
              "^Attempt to draw polygon with no renderer.\n$");
  // There is still no renderer, yet the draw type is what gets reported, so it is checked first.
  polygon.drawType = 2;
  EXPECT_EXIT(polygon.draw(), testing::ExitedWithCode(1), "^drawtype unknown: 2\n$");
}

// From the centre of the square the four edges span 90 degrees each, 360 in total; from (15, 5)
// the signed angles cancel to 0. The direction of the outline must not matter, and a point on a
// vertex counts as outside.
TEST(PolygonTest, ContainsPointByAngleSum) {
  struct Case {
    const char* what;
    std::vector<Vec2> vertices;
    Vec2 point;
    bool inside;
  } cases[] = {
      {"square centre", square(), {5, 5}, true},
      {"beside square", square(), {15, 5}, false},
      {"clockwise centre", square(true), {5, 5}, true},
      {"clockwise beside", square(true), {15, 5}, false},
      {"concave inside", {{0, 0}, {10, 5}, {0, 10}, {3, 5}}, {5, 5}, true},
      {"concave notch", {{0, 0}, {10, 5}, {0, 10}, {3, 5}}, {1, 5}, false},
      {"on a vertex", square(), {10, 10}, false},
      {"one vertex", {{1, 1}}, {0, 0}, false},
      {"no vertices", {}, {0, 0}, false},
      // An edge pointing straight at the point: the cosine rounds past 1.
      {"edge in line", {{-7, -0.7}, {-1, -0.1}, {10, -10}, {10, 10}, {-10, 10}}, {0, 0}, true},
  };
  for (const Case& c : cases) {
    Polygon polygon = polygonOf(c.vertices);
    EXPECT_EQ(polygon.containsPoint(c.point), c.inside) << c.what;
  }
}

TEST(PolygonTest, ArithmeticMakesFilledCopies) {
  const Polygon outline = polygonOf({{1, 2}, {3, 4}}, Polygon::linesDrawType);
  struct Case {
    const char* what;
    Polygon result;
    std::vector<Vec2> expected;
  } cases[] = {
      {"plus", outline + Vec2{1, 1}, {{2, 3}, {4, 5}}},
      {"minus", outline - Vec2{1, 2}, {{0, 0}, {2, 2}}},
      {"times", outline * 2, {{2, 4}, {6, 8}}},
      {"divided", outline / 2, {{0.5, 1}, {1.5, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The operators do not carry over the draw type: the source is an outline, the result is
    // filled.
    EXPECT_EQ(c.result.getDrawType(), Polygon::filledDrawType);
    ASSERT_EQ(c.result.size(), 2);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(c.result.vertices[i].x, c.expected[i].x);
      EXPECT_EQ(c.result.vertices[i].y, c.expected[i].y);
    }
  }
  EXPECT_EQ(outline.vertices[0].x, 1);  // the source is untouched
}

TEST(PolygonTest, MatrixTimesPolygonKeepsDrawTypeOnly) {
  Polygon outline = polygonOf({{1, 2}, {3, 4}}, Polygon::linesDrawType);
  outline.name = "outline";
  outline.color = Color(1, 0, 0, 1);
  Mat4 projective = translation({2, 3, 0});
  Polygon moved = projective * outline;
  EXPECT_EQ(moved.getDrawType(), Polygon::linesDrawType);
  EXPECT_EQ(moved.name, "");
  // The source has green 0, so a 1 here shows that the color was not copied.
  EXPECT_EQ(moved.color.g, 1);
  EXPECT_EQ(moved.vertices[1].x, 5);
  EXPECT_EQ(moved.vertices[1].y, 7);
  projective[15] = 2;  // w = 2 halves the result
  // (1 + 2) / 2 = 1.5: the point is moved first, then divided by w.
  EXPECT_EQ((projective * outline).vertices[0].x, 1.5);
}

TEST(PolygonTest, RotateTurnsCounterClockwise) {
  Polygon polygon = polygonOf({{1, 0}, {0, 2}});
  polygon.rotate(std::numbers::pi / 2);
  EXPECT_NEAR(polygon.vertices[0].x, 0, 1e-12);
  EXPECT_NEAR(polygon.vertices[0].y, 1, 1e-12);
  EXPECT_NEAR(polygon.vertices[1].x, -2, 1e-12);
  EXPECT_NEAR(polygon.vertices[1].y, 0, 1e-12);
}

TEST(PolygonTest, CopiesShareNoMesh) {
  Polygon outline = polygonOf(square(), Polygon::linesDrawType);
  outline.name = "o";
  // Gives the source a mesh, so that the null mesh of the copy means something.
  drawnIndices(outline);
  Polygon copy(outline);
  EXPECT_EQ(copy.getDrawType(), Polygon::filledDrawType);
  EXPECT_EQ(copy.name, "o");
  EXPECT_EQ(copy.type, "Polygon");
  EXPECT_EQ(copy.mesh, nullptr);
  Polygon target = polygonOf({{0, 0}, {1, 0}, {0, 1}}, Polygon::linesDrawType);
  drawnIndices(target);
  // Assignment differs from copy construction: the target keeps its own draw type and takes the
  // new vertices.
  target = polygonOf(square());
  EXPECT_EQ(target.getDrawType(), Polygon::linesDrawType);
  // The triangle's mesh must count as outdated, or the next draw would show 6 indices instead of
  // the square's 8.
  EXPECT_FALSE(target.meshBuilt);
  EXPECT_EQ(drawnIndices(target).size(), 8u);
}

TEST(PolygonTest, VerticesAreDescribed) {
  Polygon polygon;
  polygon.deserialize("{ \"vertices\" : [[0, 0], [1, 0], [1, 1]] }");
  ASSERT_EQ(polygon.size(), 3);
  EXPECT_EQ(polygon.vertices[2].y, 1);
  const std::string text = polygon.serialize("");
  EXPECT_NE(text.find("\"type\" : \"Polygon\""), std::string::npos) << text;
  Polygon again;
  again.deserialize(text);
  // Reading the text back and writing it again must reproduce it exactly.
  EXPECT_EQ(again.serialize(""), text);
  EXPECT_EQ(again.size(), 3);
}

}  // namespace
}  // namespace qel
