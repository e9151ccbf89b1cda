// Loading and drawing a generated world of actors and texts in layers of 100
// over a sprite a layer (nine tenths sheets, the rest fonts, all from one
// small PNG), on the headless context, with a silent stand-in for the stub
// player. The load runs at 10, 100 and 1,000 layers (1,000, 10,000 and
// 100,000 actors and texts); the memory and the frame at 100:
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
#include <map>
#include <memory>
#include <new>
#include <string>

#include "BigWorld.h"
#include "qel/macbank/Data.h"
#include "qel/macbank/ForwardingAsynchronousBank.h"
#include "qel/macbank/MacFileSystemBank.h"
#include "qel/parse/Node.h"
#include "qel/sprites/Actor.h"
#include "qel/sprites/NodeMemory.h"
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

// The headless context that every size shares.
qel::GLContext& gl() {
  static qel::GLContext shared{kView, kView};
  return shared;
}

// The big world's files at one number of layers, in a fresh temporary
// folder.
struct Files {
  explicit Files(int layers) : text(qel::bench::bigWorldText(layers, layers)) {
    std::string pattern = (std::filesystem::temp_directory_path() / "qelworld-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir = pattern;
    written = qel::bench::writeBigWorld(dir, layers, layers);
  }
  ~Files() { std::filesystem::remove_all(dir); }

  std::string path() const { return (dir / "world.txt").string(); }

  std::string text;
  std::filesystem::path dir;
  bool written = false;
};

// The files of the benchmark's number of layers (its argument, the big world
// without one), written once.
Files& files(const benchmark::State& state) {
  static std::map<int, std::unique_ptr<Files>> bySize;
  const int layers = state.range(0);
  auto& entry = bySize[layers];
  if (!entry) entry = std::make_unique<Files>(layers);
  return *entry;
}

bool ready(benchmark::State& state) {
  if (!files(state).written) state.SkipWithError("could not write the world's files");
  if (!gl().ok()) state.SkipWithError(gl().error().c_str());
  return files(state).written && gl().ok();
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
  state.counters["MB"] = double(files(state).text.size()) / (1 << 20);
  state.counters["nodes"] = double(state.range(0)) * (kPerLayer + 1);
}

void readFile(benchmark::State& state) {
  if (!ready(state)) return;
  qel::MacFileSystemBank bank;
  const std::string path = files(state).path();
  for (auto _ : state) {
    qel::Data data;
    bank.loadData(&data, path.c_str());
    benchmark::DoNotOptimize(data.bytes());
  }
  setCounters(state);
}

void parseText(benchmark::State& state) {
  if (!ready(state)) return;
  const char* text = files(state).text.c_str();
  for (auto _ : state) {
    parse::Node root(text);
    benchmark::DoNotOptimize(root.children().size());
  }
  setCounters(state);
}

// What a phase costs on a parsed tree, for a fresh world each time; the
// world's destruction is not timed.
template <class Phase>
void onParsedTree(benchmark::State& state, Phase phase) {
  if (!ready(state)) return;
  const parse::Node root(files(state).text.c_str());
  for (auto _ : state) {
    state.PauseTiming();
    auto loading = std::make_unique<Loading>();
    // Where initialize would have put it while reading the file.
    loading->bank.currentDirectory = files(state).dir.string() + "/";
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
  const std::string path = files(state).path();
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
// load (on the heap and in the nodes' chunks) less what its sprites hold (their objects and texture copies, counted
// around the sprites' own reading and loading), divided by the nodes.
void memoryPerNode(benchmark::State& state) {
  if (!ready(state)) return;
  const std::string path = files(state).path();
  long long perNode = 0;
  for (auto _ : state) {
    Loading loading;
    const long long before = liveBytes + static_cast<long long>(qel::NodeMemory::heldBytes());
    loading.world->initialize(path.c_str());
    const long long held =
        liveBytes + static_cast<long long>(qel::NodeMemory::heldBytes()) - before;
    long long spriteBytes = 0;
    for (qel::Sprite* sprite : loading.world->sprites)
      spriteBytes += static_cast<long long>(malloc_usable_size(sprite)) +
                     static_cast<long long>(malloc_usable_size(sprite->pixels.get()));
    perNode = (held - spriteBytes) / (state.range(0) * (kPerLayer + 1));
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
  loading.world->initialize(files(state).path().c_str());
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

// The load at 1,000, 10,000 and 100,000 actors and texts.
void loadSizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(readFile)->Apply(loadSizes);
BENCHMARK(parseText)->Apply(loadSizes);
BENCHMARK(buildNodes)->Apply(loadSizes);
BENCHMARK(buildAndLink)->Apply(loadSizes);
BENCHMARK(wholeLoad)->Apply(loadSizes);
BENCHMARK(asyncLoad)->Apply(loadSizes);
BENCHMARK(memoryPerNode)->Arg(kLayers)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(drawWorldGL2)->Arg(kLayers)->Unit(benchmark::kMillisecond);
