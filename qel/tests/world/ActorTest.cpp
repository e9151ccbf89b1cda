/*
 * Checks how an actor turns its sprite, scale, position and world matrix into an outline, hit
 * tests and draw calls, and how it is written to text and read back. Outline tests flatten the
 * polygon into pairs and compare exact corners. Draw tests put a recording renderer in the global
 * currentRenderer, call draw and inspect the recorded calls. The globals spriteNames,
 * currentRenderer and drawOutlines outlive a test, so whichever test or fixture changes them
 * resets them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "helpers/FourByTwoSprite.h"
#include "helpers/RecordingRenderer.h"
#include "qel/math/MatrixBuilders.h"
#include "qel/math/MatrixMath.h"
#include "qel/sprites/Actor.h"
#include "qel/sprites/Sprite.h"

namespace qel {
namespace {

using test::RecordingRenderer;

std::vector<std::pair<double, double>> corners(const Polygon& polygon) {
  std::vector<std::pair<double, double>> points;
  for (const Vec2& v : polygon.getVertices()) points.emplace_back(v.x, v.y);
  return points;
}

// Frames are 64 x 64, so at scale 2 the actor covers 10..138 x 20..148; the expected corners below
// follow from these numbers.
class ActorTest : public testing::Test {
 protected:
  void SetUp() override {
    actor.sprite = &sprite;
    actor.k = 2;
    actor.position = Vec2{10, 20};
  }

  test::FourByTwoSprite sprite;
  Actor actor;
};

TEST(ActorDescriptionTest, WritesItsKeysInOrderAndReadsThemBack) {
  Actor actor;
  EXPECT_EQ(actor.type, "Actor");
  const std::string text = actor.serialize("");
  std::vector<std::size_t> at;
  for (const char* key : {"\"type\" : \"Actor\"", "\"visible\"", "\"matrix\"", "\"color\"",
                          "\"children\"", "\"position\"", "\"k\"", "\"frame\"", "\"spriteName\""})
    at.push_back(text.find(key));
  for (std::size_t i = 0; i < at.size(); ++i) {
    // A missing key must stop the test here: npos is the largest size_t, so it would pass the
    // order check below as coming later than its predecessor.
    ASSERT_NE(at[i], std::string::npos) << i << "\n" << text;
    if (i > 0) {
      EXPECT_LT(at[i - 1], at[i]) << i << "\n" << text;
    }
  }

  // These fractions are exact in binary, so the values read back can be compared with EXPECT_EQ.
  actor.position = Vec2{3.5, -2};
  actor.k = 0.25;
  actor.frame = 7;
  actor.spriteName = "hero";
  Actor back;
  back.deserialize(actor.serialize(""));
  EXPECT_EQ(back.x, 3.5);
  EXPECT_EQ(back.y, -2);
  EXPECT_EQ(back.k, 0.25);
  EXPECT_EQ(back.frame, 7);
  EXPECT_EQ(back.spriteName.get(), "hero");
  EXPECT_EQ(spriteNames.at(&back), "hero");
  // Reading registered the name under the address of a local actor, which must not stay in the
  // global map after the test.
  spriteNames.clear();
}

TEST_F(ActorTest, OutlineIsTheScaledFrameAtPosition) {
  EXPECT_EQ(corners(actor.outline()),
            (std::vector<std::pair<double, double>>{{10, 20}, {138, 20}, {138, 148}, {10, 148}}));
  EXPECT_EQ(actor.outline().getDrawType(), Polygon::linesDrawType);

  // Centring moves the frame by half its scaled size, 64: 10 - 64 = -54 and 20 - 64 = -44.
  sprite.center = true;
  EXPECT_EQ(corners(actor.outline()),
            (std::vector<std::pair<double, double>>{{-54, -44}, {74, -44}, {74, 84}, {-54, 84}}));
}

// Fractional frames are kept in the outline even though a drawn frame is
// a whole number of texels.
TEST_F(ActorTest, OutlineUsesTheExactFrameSize) {
  // 255 texels over 4 columns give 63.75 a frame; integer division would give 63 and put the
  // corner at 73 instead of 73.75.
  sprite.width = 255;
  actor.k = 1;
  EXPECT_EQ(corners(actor.outline())[1], (std::pair<double, double>{10 + 63.75, 20}));
}

TEST_F(ActorTest, OutlineTakesTheSpritePolygonAndTheActorsOwnBeforeIt) {
  sprite.polygon.setVertices({{0, 0}, {8, 0}, {0, 8}});
  // Polygon vertices are scaled, then moved: (8, 0) becomes 10 + 8 * 2 = 26, 20.
  EXPECT_EQ(corners(actor.outline()),
            (std::vector<std::pair<double, double>>{{10, 20}, {26, 20}, {10, 36}}));
  sprite.center = true;
  EXPECT_EQ(corners(actor.outline()),
            (std::vector<std::pair<double, double>>{{-54, -44}, {-38, -44}, {-54, -28}}));

  // The actor's own polygon ignores the sprite's polygon and centring.
  actor.polygon = std::make_unique<Polygon>();
  // Three corners show that the sprite's triangle is used, since the plain frame would give four.
  EXPECT_EQ(corners(actor.outline()).size(), 3u) << "an empty polygon of its own counts as none";
  actor.polygon->setVertices({{1, 1}, {2, 1}, {2, 2}});
  EXPECT_EQ(corners(actor.outline()),
            (std::vector<std::pair<double, double>>{{12, 22}, {14, 22}, {14, 24}}));
}

TEST_F(ActorTest, OutlineAndHitsAreInRootCoordinates) {
  actor.worldMatrix = translation({100, 0, 0});
  EXPECT_EQ(corners(actor.outline())[0], (std::pair<double, double>{110, 20}));
  // The frame now spans 110..238 in x, so a hit at x = 20, inside the untranslated frame, must
  // miss.
  EXPECT_TRUE(actor.containsPoint({120, 30}));
  EXPECT_FALSE(actor.containsPoint({20, 30}));
}

TEST_F(ActorTest, FindNodeAtAnswersTheVisibleActorNeverAChild) {
  // The child has the same frame as its parent, so (50, 50) lies in both and the answer shows
  // which one is preferred.
  Actor* child = new Actor(&sprite);
  child->k = 2;
  child->position = Vec2{10, 20};
  actor.addChild(child);
  EXPECT_EQ(actor.findNodeAt({50, 50}), &actor);
  EXPECT_EQ(actor.findNodeAt({5, 5}), nullptr);
  actor.visible = false;
  EXPECT_EQ(actor.findNodeAt({50, 50}), nullptr);
}

TEST(ActorOutlineTest, WithoutSpriteOrPolygonTheOutlineIsEmpty) {
  Actor actor;
  EXPECT_TRUE(actor.outline().isEmpty());
  EXPECT_FALSE(actor.containsPoint({0, 0}));
}

TEST_F(ActorTest, RemoveSpriteForgetsOnlyThatSpriteAndReachesTheChildren) {
  Sprite other;
  Actor* child = new Actor(&sprite);
  actor.addChild(child);
  actor.removeSprite(&other);
  EXPECT_EQ(actor.sprite, &sprite);
  EXPECT_EQ(child->sprite, &sprite);
  // The other sprite now sits two levels down, so clearing it from the root shows that the removal
  // recurses.
  Actor* grandchild = new Actor(&other);
  child->addChild(grandchild);
  actor.removeSprite(&other);
  EXPECT_EQ(grandchild->sprite, nullptr);
  actor.removeSprite(&sprite);
  EXPECT_EQ(actor.sprite, nullptr);
  EXPECT_EQ(child->sprite, nullptr);
}

class ActorDrawTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    currentRenderer = &renderer;
  }
  // Runs before the fixture's members are destroyed, so the global pointer does not outlive the
  // renderer it points to.
  void TearDown() override {
    currentRenderer = nullptr;
    drawOutlines = false;
  }
  RecordingRenderer renderer;
};

TEST_F(ActorDrawTest, DrawsItsFrameWithTheSpritesMatrices) {
  actor.frame = 5;
  actor.worldMatrix = translation({1, 2, 0});
  actor.worldColor = Color(0.5, 1, 1, 1);
  Actor* child = new Actor(&sprite);
  actor.addChild(child);
  actor.draw();
  ASSERT_EQ(renderer.calls.size(), 1u) << "an actor does not draw its children";
  const auto& call = renderer.calls[0];
  // The world matrix stands on the left, so the frame is placed by the actor's position and scale
  // first and by its world transform after.
  const Mat4 expected = translation({1, 2, 0}) * sprite.frameMatrix(10, 20, 2);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(call.matrix[i], expected[i]) << i;
  const Mat3 texture = sprite.frameTexMatrix(5);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(call.texMatrix[i], texture[i]) << i;
  EXPECT_EQ(call.texture, &sprite);
  EXPECT_EQ(call.color.r, 0.5);
}

TEST_F(ActorDrawTest, WithoutSpriteDrawsTheMeshUntexturedInItsColour) {
  Actor plain;
  Mesh mesh;
  plain.mesh = &mesh;
  plain.worldMatrix = translation({3, 4, 0});
  plain.worldColor = Color(0, 1, 0, 1);
  plain.draw();
  ASSERT_EQ(renderer.calls.size(), 1u);
  const auto& call = renderer.calls[0];
  EXPECT_EQ(call.texture, nullptr);
  // Matrices are stored by columns, so element 12 is the x translation.
  EXPECT_EQ(call.matrix[12], 3);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(call.texMatrix[i], Mat3()[i]) << i;
  EXPECT_EQ(call.color.g, 1);
  EXPECT_EQ(call.color.r, 0);
}

TEST_F(ActorDrawTest, DrawOutlinesStrokesTheOutlineAfterTheFrame) {
  drawOutlines = true;
  actor.draw();
  ASSERT_EQ(renderer.calls.size(), 2u);
  EXPECT_EQ(renderer.calls[1].primitive, Mesh::linesPrimitive);
  // Three floats a vertex with z = 0, in the corner order of outline().
  EXPECT_EQ(renderer.calls[1].vertices,
            (std::vector<float>{10, 20, 0, 138, 20, 0, 138, 148, 0, 10, 148, 0}));
}

}  // namespace
}  // namespace qel
