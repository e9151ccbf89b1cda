#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "WorldDoubles.h"
#include "qel/parse/Node.h"
#include "qel/parse/NodePool.h"
#include "qel/sprites/Actor.h"
#include "qel/sprites/NodeMemory.h"
#include "qel/sprites/World.h"

namespace qel {
namespace {

// A world file of count actors, each with a turned matrix, a colour, a
// position, a scale and a frame, as a world file lists them.
std::string actorsWorld(int count) {
  std::string text = "{\n  \"type\" : \"World\",\n  \"children\" : [\n";
  char actor[512];
  for (int n = 0; n < count; ++n) {
    std::snprintf(actor, sizeof actor,
                  "    { \"type\" : \"Actor\", \"name\" : \"actor%d\",\n"
                  "      \"matrix\" : [ 0.974487399, -0.224442219, 0, 0, 0.224442219, "
                  "0.974487399, 0, 0, 0, 0, 1, 0, %d.5, %d.25, 0, 1 ],\n"
                  "      \"color\" : [ 0.285714286, 0.181818182, 0.923076923, 1 ],\n"
                  "      \"position\" : [ 925.5, -154.25 ], \"k\" : 1.4, \"frame\" : %d }%s\n",
                  n, n % 640, n % 480, n % 16, n + 1 < count ? "," : "");
    text += actor;
  }
  return text + "  ]\n}";
}

// After malloc_trim, so that only what is really held counts: the heap's
// free pages go back first.
std::size_t residentBytes() {
  malloc_trim(0);
  long pages = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%*s %ld", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  return static_cast<std::size_t>(pages) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

void load(const std::string& text, std::size_t actors) {
  test::RecordingBank bank;
  World world;
  world.bank = &bank;
  world.deserialize(text);
  ASSERT_EQ(world.children.size(), actors);
}

// The parse tree of a large world is tens of megabytes; none of it may stay
// with the process once the world is read.
TEST(WorldMemoryTest, ReadingAWorldGivesTheParseTreeBack) {
  const int actors = 30000;
  const std::string text = actorsWorld(actors);
  load(actorsWorld(10), 10);  // code and static data resident first

  const std::size_t heldBefore = parse::NodePool::heldBytes();
  {
    const parse::Node tree(text.c_str());
    ASSERT_EQ(tree.children().size(), 2u);
    EXPECT_GT(parse::NodePool::heldBytes() - heldBefore, std::size_t{20} << 20)
        << "the tree is too small for the resident size to show it";
  }
  EXPECT_EQ(parse::NodePool::heldBytes(), heldBefore);

  const std::size_t residentBefore = residentBytes();
  load(text, actors);
  EXPECT_EQ(parse::NodePool::heldBytes(), heldBefore);
  // Under the sanitizers the pool takes a heap block per allocation and freed
  // memory waits in quarantine: the resident size cannot show what it gives
  // back there, so only the pool's own count is checked.
#if QEL_NODE_POOL_CHUNKS
  EXPECT_LT(residentBytes(), residentBefore + (std::size_t{10} << 20));
#else
  (void)residentBefore;
#endif
}

// The nodes that reading creates share chunks of memory: a chunk goes back
// with the last of its nodes, whichever that is, and a node taken out of its
// world outlives the rest of its chunk.
TEST(WorldMemoryTest, ReadNodesGiveTheirMemoryBackWithTheLastOfThem) {
  const std::size_t before = NodeMemory::heldBytes();
  Node* kept = nullptr;
  {
    test::RecordingBank bank;
    World world;
    world.bank = &bank;
    world.deserialize(actorsWorld(3000));
    ASSERT_EQ(world.children.size(), 3000u);
#if QEL_NODE_POOL_CHUNKS
    EXPECT_GT(NodeMemory::heldBytes(), before + (std::size_t{2} << 20));
#endif
    kept = world.children[1500];
    world.removeChild(kept);
  }
#if QEL_NODE_POOL_CHUNKS
  EXPECT_GT(NodeMemory::heldBytes(), before) << "the kept actor's chunk went with the world";
#endif
  EXPECT_EQ(kept->name, "actor1500");
  EXPECT_EQ(kept->matrix.m[12], 1500 % 640 + 0.5);
  delete kept;
  EXPECT_EQ(NodeMemory::heldBytes(), before);

  const auto made = std::make_unique<Actor>();
  EXPECT_EQ(NodeMemory::heldBytes(), before) << "a node made outside reading took a chunk";
}

}  // namespace
}  // namespace qel
