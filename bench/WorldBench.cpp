// Loading and drawing a generated world of 10,000 actors and texts in 100
// layers over 100 sprites (90 sheets and 10 fonts, all from one small PNG),
// on the headless context, with a silent stand-in for the stub player:
//
// - the load split into its phases: reading the file through the bank,
//   parsing it, building the nodes (with the sprites and their textures),
//   building and linking (the world's whole readNode), and the whole
//   initialize, and the same load through the asynchronous bank one piece per
//   loadNext; with the bytes the world keeps per node, counted by the
//   global operator new below;
// - one frame of the whole world drawn with RendererGL2.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "BigWorld.h"
#include "qel/macbank/Data.h"
#include "qel/macbank/ForwardingAsynchronousBank.h"
#include "qel/macbank/MacFileSystemBank.h"
#include "qel/parse/Node.h"
#include "qel/sprites/Actor.h"
#include "qel/sprites/RendererGL2.h"
#include "qel/sprites/Text.h"
#include "qel/sprites/World.h"
#include "support/GLContext.h"
#include "support/SilentPlayer.h"

namespace {

// Bytes live on the heap through operator new, by what the allocator really
// gave (malloc_usable_size), so that rounding up counts too.
std::atomic<long long> liveBytes{0};

}  // namespace

void* operator new(std::size_t size) {
  void* block = std::malloc(size ? size : 1);
  if (!block) throw std::bad_alloc();
  liveBytes += static_cast<long long>(malloc_usable_size(block));
  return block;
}

// The replacement new above takes its blocks from malloc, so free is the
// matching release here; GCC cannot see that pairing.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept {
  if (!block) return;
  liveBytes -= static_cast<long long>(malloc_usable_size(block));
  std::free(block);
}
#pragma GCC diagnostic pop

void operator delete(void* block, std::size_t) noexcept {
  operator delete(block);
}

namespace {

constexpr int kLayers = qel::bench::kBigWorldLayers;
constexpr int kPerLayer = qel::bench::kBigWorldPerLayer;
constexpr int kView = qel::bench::kBigWorldView;

using qel::SilentPlayer;

// The big world's files in a fresh temporary
// folder, a headless context, and a bank over the folder.
struct Files {
  Files() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qelworld-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir = pattern;
    written = qel::bench::writeBigWorld(dir);
  }
  ~Files() { std::filesystem::remove_all(dir); }

  std::string path() const { return (dir / "world.txt").string(); }

  std::string text = qel::bench::bigWorldText();
  std::filesystem::path dir;
  bool written = false;
  qel::GLContext gl{kView, kView};
};

Files& files() {
  static Files shared;
  return shared;
}

bool ready(benchmark::State& state) {
  if (!files().written) state.SkipWithError("could not write the world's files");
  if (!files().gl.ok()) state.SkipWithError(files().gl.error().c_str());
  return files().written && files().gl.ok();
}

// A world ready to read: a bank, the silent player.
struct Loading {
  Loading() {
    world->bank = &bank;
    world->initSound(&player);
  }
  qel::MacFileSystemBank bank;
  // Over bank, for the loads spread over time.
  qel::ForwardingAsynchronousBank async{&bank};
  SilentPlayer player;
  std::unique_ptr<qel::World> world = std::make_unique<qel::World>();
};

void setCounters(benchmark::State& state) {
  state.counters["MB"] = double(files().text.size()) / (1 << 20);
}

void readFile(benchmark::State& state) {
  if (!ready(state)) return;
  qel::MacFileSystemBank bank;
  const std::string path = files().path();
  for (auto _ : state) {
    qel::Data data;
    bank.loadData(&data, path.c_str());
    benchmark::DoNotOptimize(data.bytes());
  }
  setCounters(state);
}

void parseText(benchmark::State& state) {
  if (!ready(state)) return;
  for (auto _ : state) {
    parse::Node root(files().text.c_str());
    benchmark::DoNotOptimize(root.children().size());
  }
  setCounters(state);
}

// What a phase costs on a parsed tree, for a fresh world each time; the
// world's destruction is not timed.
template <class Phase>
void onParsedTree(benchmark::State& state, Phase phase) {
  if (!ready(state)) return;
  const parse::Node root(files().text.c_str());
  for (auto _ : state) {
    state.PauseTiming();
    auto loading = std::make_unique<Loading>();
    // Where initialize would have put it while reading the file.
    loading->bank.currentDirectory = files().dir.string() + "/";
    state.ResumeTiming();
    phase(*loading->world, root);
    state.PauseTiming();
    loading.reset();
    state.ResumeTiming();
  }
  setCounters(state);
}

// The entries alone: Serializable's readNode hands each to the world's
// readEntry, which makes the sprites (decoding and uploading their sheet)
// and the nodes; no lookup is built and nothing is linked.
void buildNodes(benchmark::State& state) {
  onParsedTree(state, [](qel::World& world, const parse::Node& root) {
    world.Serializable::readNode(root);
  });
}

// Building, then the lookups and the linking by name.
void buildAndLink(benchmark::State& state) {
  onParsedTree(state, [](qel::World& world, const parse::Node& root) { world.readNode(root); });
}

// A fresh world loaded by load each time; making and destroying it are not
// timed.
template <class Load>
void onFreshWorld(benchmark::State& state, Load load) {
  if (!ready(state)) return;
  const std::string path = files().path();
  for (auto _ : state) {
    state.PauseTiming();
    auto loading = std::make_unique<Loading>();
    state.ResumeTiming();
    load(*loading, path.c_str());
    state.PauseTiming();
    loading.reset();
    state.ResumeTiming();
  }
  setCounters(state);
}

void wholeLoad(benchmark::State& state) {
  onFreshWorld(state, [](Loading& loading, const char* path) {
    loading.world->initialize(path);
  });
}

// The same load spread over the asynchronous bank, one piece per loadNext
// call: the file, then each sprite's sheet.
void asyncLoad(benchmark::State& state) {
  int pieces = 0;
  onFreshWorld(state, [&](Loading& loading, const char* path) {
    loading.world->bank = &loading.async;
    loading.world->initialize(path);
    pieces = 1;
    while (!loading.async.loadNext()) ++pieces;
  });
  state.counters["pieces"] = pieces;
}

// The bytes the world keeps for its nodes: everything it holds after the
// load less what its sprites hold (their objects and texture copies, counted
// around the sprites' own reading and loading), divided by the nodes.
void memoryPerNode(benchmark::State& state) {
  if (!ready(state)) return;
  const std::string path = files().path();
  long long perNode = 0;
  for (auto _ : state) {
    Loading loading;
    const long long before = liveBytes;
    loading.world->initialize(path.c_str());
    const long long held = liveBytes - before;
    long long spriteBytes = 0;
    for (qel::Sprite* sprite : loading.world->sprites)
      spriteBytes += static_cast<long long>(malloc_usable_size(sprite)) +
                     static_cast<long long>(malloc_usable_size(sprite->pixels.get()));
    perNode = (held - spriteBytes) / (kLayers * (kPerLayer + 1));
  }
  state.counters["bytesPerNode"] = double(perNode);
  state.counters["sizeofActor"] = double(sizeof(qel::Actor));
  state.counters["sizeofText"] = double(sizeof(qel::Text));
}

// One frame of the whole world: every actor's frame and every text's glyphs.
void drawWorldGL2(benchmark::State& state) {
  if (!ready(state)) return;
  qel::RendererGL2 renderer;
  renderer.init();
  qel::currentRenderer = &renderer;
  Loading loading;
  loading.world->initialize(files().path().c_str());
  loading.world->resize(kView, kView);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    loading.world->draw();
    glFinish();
  }
  state.counters["fps"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  qel::currentRenderer = nullptr;
}

}  // namespace

BENCHMARK(readFile)->Unit(benchmark::kMillisecond);
BENCHMARK(parseText)->Unit(benchmark::kMillisecond);
BENCHMARK(buildNodes)->Unit(benchmark::kMillisecond);
BENCHMARK(buildAndLink)->Unit(benchmark::kMillisecond);
BENCHMARK(wholeLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(asyncLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(memoryPerNode)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(drawWorldGL2)->Unit(benchmark::kMillisecond);
