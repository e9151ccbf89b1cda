/*
 * Checks the parts of the drawing interface that do not depend on a graphics backend: the array
 * sizes a Mesh allocates, the unit square drawn when no mesh is given, and how drawNode passes a
 * node's world matrix and color on to draw. The recording renderer stores its calls, so the tests
 * can read back what arrived.
 */
#include <gtest/gtest.h>

#include "helpers/RecordingRenderer.h"
#include "qel/math/MatrixBuilders.h"
#include "qel/sprites/Node.h"

namespace qel {
namespace {

TEST(MeshTest, AllocateMakesRoomForThePrimitive) {
  struct Case {
    int primitive, vertices, elements, indexCount;
  };
  // clang-format off
  const Case cases[] = {
    {Mesh::trianglesPrimitive, 5, 3, 9},
    {Mesh::linesPrimitive,     5, 3, 6},
    {Mesh::trianglesPrimitive, 0, 0, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    Mesh mesh;
    mesh.primitive = c.primitive;
    mesh.allocate(2, 7);  // a second allocate replaces the first arrays
    mesh.allocate(c.vertices, c.elements);
    EXPECT_EQ(mesh.vertexCount, c.vertices);
    EXPECT_EQ(mesh.elementCount, c.elements);
    // Triangles take three indices per element and lines two, so 3 elements give 9 or 6.
    EXPECT_EQ(mesh.indexCount(), c.indexCount);
    // Every slot is writable (the sanitizer build checks the bounds).
    std::fill_n(mesh.vertices.get(), c.vertices * 3, 1.0f);
    std::fill_n(mesh.indices.get(), c.indexCount, std::uint16_t{4});
  }
}

TEST(RendererInterfaceTest, UnitSquareIsTwoTrianglesOverTheUnitSquare) {
  test::RecordingRenderer renderer;
  // The last argument is the mesh; null selects the built-in unit square.
  renderer.draw(nullptr, Mat4(), Mat3(), Color(1, 1, 1, 1), nullptr);
  ASSERT_EQ(renderer.calls.size(), 1u);
  const auto& call = renderer.calls[0];
  EXPECT_EQ(call.primitive, Mesh::trianglesPrimitive);
  // The corners run counter-clockwise from the origin, and both triangles share the diagonal from
  // 0 to 2.
  EXPECT_EQ(call.indices, (std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3}));
  EXPECT_EQ(call.vertices, (std::vector<float>{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}));
}

TEST(RendererInterfaceTest, DrawNodeUsesTheWorldStateAndWarnsOnIdentityProjection) {
  const char* warning = "WARNING: using renderer with projection = identity matrix.\n";
  test::RecordingRenderer renderer;
  Node node;
  node.worldMatrix = translation({3, 4, 0});
  node.worldColor = Color(0.5, 0.25, 1, 0.75);

  testing::internal::CaptureStdout();
  renderer.drawNode(nullptr, node);
  renderer.drawNode(nullptr, node);
  // The warning is repeated on each call, not given once per renderer.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(warning) + warning);

  // One element that differs from the identity is enough to silence the warning.
  renderer.projection[15] = 2;
  testing::internal::CaptureStdout();
  renderer.drawNode(nullptr, node);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

  // The two calls that warned were still drawn, so three are recorded.
  ASSERT_EQ(renderer.calls.size(), 3u);
  const auto& call = renderer.calls.back();
  // The node's position arrives in elements 12 and 13, taken from its world matrix.
  EXPECT_EQ(call.matrix[12], 3);
  EXPECT_EQ(call.matrix[13], 4);
  EXPECT_EQ(call.color.b, 1);
  EXPECT_EQ(call.color.a, 0.75);
  EXPECT_EQ(call.texture, nullptr);
}

}  // namespace
}  // namespace qel
