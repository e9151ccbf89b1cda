// Parsing and writing description text, next to RapidJSON (DOM) and
// nlohmann::json parsing the same text, which is also valid JSON: general
// described objects, a world's actors, which are mostly numbers in lists, and
// the big world of the world benchmarks (10,000 actors and texts with their
// matrices). Beside the times: the bytes each parser's tree takes per actor
// of the big world, and what the process keeps after a tree is freed.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <rapidjson/document.h>
#include <unistd.h>

#include <simdjson.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BigWorld.h"

#include "qel/core/DoubleProperty.h"
#include "qel/core/IntProperty.h"
#include "qel/core/PointerVectorProperty.h"
#include "qel/core/StringProperty.h"
#include "qel/core/Vec3Property.h"
#include "qel/core/VectorProperty.h"
#include "qel/math/MatrixBuilders.h"
#include "qel/math/MatrixMath.h"
#include "qel/parse/Node.h"
#include "qel/parse/NodePool.h"
#include "qel/sprites/Actor.h"

namespace {

constexpr size_t kTargetBytes = 10 << 20;

// One described object with numbers, a string, lists and children.
class Item : public qel::Serializable {
 public:
  Item(int number, int depth, int branching)
      : id(number), weight(number * 0.37), label("item \"" + std::to_string(number) + "\"") {
    position = qel::Vec3Property(Vec3{number * 1.5, -number * 0.25, 3});
    for (int i = 0; i < 3; ++i) tags.push_back(number + i);
    if (depth > 1) {
      for (int i = 0; i < branching; ++i)
        children.push_back(new Item(number * 7 + i, depth - 1, branching));
    }
    addProperty("id", id);
    addProperty("weight", weight);
    addProperty("label", label);
    addProperty("position", position);
    addProperty("tags", tags);
    addProperty("children", children);
  }
  ~Item() {
    for (Item* child : children) delete child;
  }
  Item(const Item&) = delete;
  Item& operator=(const Item&) = delete;

  qel::IntProperty id;
  qel::DoubleProperty weight;
  qel::StringProperty label;
  qel::Vec3Property position;
  qel::VectorProperty<qel::IntProperty> tags;
  qel::PointerVectorProperty<Item*> children;
};

// A list of trees of the given depth, enough of them for about 10 MB.
struct Document {
  Document(int depth, int branching) {
    Item probe(1, depth, branching);
    const size_t count = kTargetBytes / probe.serialize("  ").size() + 1;
    for (size_t i = 0; i < count; ++i) items.push_back(new Item(int(i), depth, branching));
    text = items.serialize("");
  }
  ~Document() {
    for (Item* item : items) delete item;
  }
  qel::PointerVectorProperty<Item*> items;
  std::string text;
};

const Document& document(int depth) {
  static const Document deep8(8, 2);
  static const Document deep64(64, 1);
  static const Document deep2(2, 1);
  return depth == 8 ? deep8 : depth == 64 ? deep64 : deep2;
}

// Actors as a world file lists them: each a turned and moved 16-number
// matrix, a colour, a position, a scale and a frame, about 10 MB of them.
struct NumberDocument {
  NumberDocument() {
    const size_t count = kTargetBytes / actor(0)->serialize("  ").size() + 1;
    for (size_t i = 0; i < count; ++i) actors.push_back(actor(int(i)).release());
    text = actors.serialize("");
  }
  static std::unique_ptr<qel::Actor> actor(int n) {
    auto actor = std::make_unique<qel::Actor>();
    actor->name = "actor" + std::to_string(n);
    actor->matrix = translation({n % 640 + 0.5, n % 480 * 1.25, 0}) * rotationZ(n * 0.01);
    actor->color = qel::Color(n % 7 / 7.0, n % 11 / 11.0, n % 13 / 13.0, 1);
    actor->position = Vec2{n * 0.75, -n * 0.125};
    actor->k = 1 + n % 5 * 0.1;
    actor->frame = n % 16;
    return actor;
  }
  ~NumberDocument() {
    for (qel::Actor* actor : actors) delete actor;
  }
  qel::PointerVectorProperty<qel::Actor*> actors;
  std::string text;
};

const std::string& numberText() {
  static const NumberDocument numbers;
  return numbers.text;
}

// The big world: 9,000 actors and 1,000 texts.
constexpr int kSceneActors = qel::bench::kBigWorldLayers * qel::bench::kBigWorldPerLayer;

const std::string& sceneText() {
  static const std::string text = qel::bench::bigWorldText();
  return text;
}

size_t nodesUnder(const parse::Node& root) {
  size_t count = 0;
  std::vector<const parse::Node*> pending{&root};
  while (!pending.empty()) {
    const parse::Node* node = pending.back();
    pending.pop_back();
    ++count;
    pending.insert(pending.end(), node->children().begin(), node->children().end());
    if (node->valueNode()) pending.push_back(node->valueNode());
  }
  return count;
}

double megabytes(double bytes) {
  return bytes / (1 << 20);
}

size_t residentBytes() {
  long pages = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%*s %ld", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  return static_cast<size_t>(pages) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

size_t heapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Arg 0: the depth-8 document; 1: the number-heavy one; 2: the big world.
const std::string& jsonText(benchmark::State& state) {
  return state.range(0) == 0 ? document(8).text : state.range(0) == 1 ? numberText() : sceneText();
}

void setSizes(benchmark::State& state, const std::string& text, double treeBytes) {
  state.SetBytesProcessed(int64_t(state.iterations() * text.size()));
  state.counters["MB"] = megabytes(double(text.size()));
  if (state.range(0) == 2) state.counters["bytesPerActor"] = treeBytes / kSceneActors;
}

void parseText(benchmark::State& state, const std::string& text) {
  size_t nodes = 0;
  size_t held = 0;
  for (auto _ : state) {
    parse::Node root(text.c_str());
    benchmark::DoNotOptimize(root.children().size());
    if (!nodes) {
      nodes = nodesUnder(root);
      held = parse::NodePool::heldBytes();
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations() * text.size()));
  state.counters["nodes"] = double(nodes);
  state.counters["MB"] = megabytes(double(text.size()));
  state.counters["treeMB"] = megabytes(double(held));
}

void parseQel(benchmark::State& state) { parseText(state, document(int(state.range(0))).text); }

void parseQelText(benchmark::State& state) {
  parseText(state, jsonText(state));
  if (state.range(0) == 2) {
    state.counters["bytesPerActor"] = state.counters["treeMB"] * (1 << 20) / kSceneActors;
  }
}

// RapidJSON's DOM, default flags, parsing text at every iteration; the
// tree's bytes: what the document's allocator took from the system.
size_t parseWithRapidJson(benchmark::State& state, const std::string& text) {
  size_t treeBytes = 0;
  for (auto _ : state) {
    rapidjson::Document json;
    json.Parse(text.c_str());
    if (json.HasParseError()) state.SkipWithError("RapidJSON rejects the text");
    benchmark::DoNotOptimize(json.Size());
    treeBytes = json.GetAllocator().Capacity();
  }
  return treeBytes;
}

void parseRapidJson(benchmark::State& state) {
  const std::string& text = jsonText(state);
  setSizes(state, text, double(parseWithRapidJson(state, text)));
}

// The tree's bytes: the heap it holds while it lives.
void parseNlohmann(benchmark::State& state) {
  const std::string& text = jsonText(state);
  size_t treeBytes = 0;
  for (auto _ : state) {
    const size_t before = heapInUse();
    const nlohmann::json json = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(json.size());
    treeBytes = heapInUse() - before;
  }
  setSizes(state, text, double(treeBytes));
}

// What the process keeps of a freed tree: the resident size after parsing
// the big world and freeing the tree, less the size before, next to what
// the tree held while it lived.
void freeSceneTree(benchmark::State& state) {
  const std::string& text = sceneText();
  double kept = 0;
  double held = 0;
  for (auto _ : state) {
    const size_t before = residentBytes();
    {
      const parse::Node root(text.c_str());
      held = double(parse::NodePool::heldBytes());
    }
    kept = double(residentBytes()) - double(before);
  }
  state.counters["treeMB"] = megabytes(held);
  state.counters["keptMB"] = megabytes(kept);
}

// The scene and the number-heavy text at 100 KB, 10 MB and 100 MB (arg
// size: 0, 1, 2), and the number-heavy text with one number in exponent
// form at its start, as other tools write them (kind: 0 scene, 1 numbers,
// 2 numbers with an exponent).
const std::string& sizedText(int kind, int size) {
  static std::map<std::pair<int, int>, std::string> texts;
  std::string& text = texts[{kind, size}];
  if (!text.empty()) return text;
  const size_t wanted = size == 0 ? 100 << 10 : size == 1 ? 10 << 20 : 100 << 20;
  if (kind == 0) {
    const size_t layer = qel::bench::bigWorldText(2).size() - qel::bench::bigWorldText(1).size();
    text = qel::bench::bigWorldText(int(std::max<size_t>(1, wanted / layer)));
    return text;
  }
  text = kind == 2 ? "[\n  4.61047419e-05" : "[\n";
  for (int n = 0; text.size() < wanted; ++n) {
    if (n > 0 || kind == 2) text += ",\n";
    text += "  " + NumberDocument::actor(n)->serialize("  ");
  }
  text += "\n]";
  return text;
}

// The values of a text's tree (every node, keys included, as both JSON
// parsers count them: a member's name is a value too).
size_t valuesOf(const std::string& text) {
  static std::map<const std::string*, size_t> counts;
  size_t& count = counts[&text];
  if (!count) count = nodesUnder(parse::Node(text.c_str()));
  return count;
}

void sizedRow(benchmark::State& state, const std::string& text, double treeBytes) {
  state.SetBytesProcessed(int64_t(state.iterations() * text.size()));
  state.counters["MB"] = megabytes(double(text.size()));
  state.counters["bytesPerValue"] = treeBytes / double(valuesOf(text));
}

void parseSizedQel(benchmark::State& state) {
  const std::string& text = sizedText(int(state.range(0)), int(state.range(1)));
  size_t held = 0;
  for (auto _ : state) {
    parse::Node root(text.c_str());
    benchmark::DoNotOptimize(root.children().size());
    held = parse::NodePool::heldBytes();
  }
  sizedRow(state, text, double(held));
}

void parseSizedRapidJson(benchmark::State& state) {
  const std::string& text = sizedText(int(state.range(0)), int(state.range(1)));
  sizedRow(state, text, double(parseWithRapidJson(state, text)));
}

// simdjson's DOM parser as its documentation has it used: one parser for
// every text, its buffers reused (so it pays no fresh pages after the first
// parse, which the others do); the text in its padded copy, made once.
void parseSizedSimdjson(benchmark::State& state) {
  const std::string& text = sizedText(int(state.range(0)), int(state.range(1)));
  const simdjson::padded_string padded(text);
  simdjson::dom::parser parser;
  for (auto _ : state) {
    simdjson::dom::element root;
    if (parser.parse(padded).get(root)) state.SkipWithError("simdjson rejects the text");
    benchmark::DoNotOptimize(root);
  }
  // Its document for a text of that capacity: a tape of 8 bytes a byte of
  // text and a string buffer of 5/3 bytes a byte, as simdjson 3 sizes them.
  const auto roundUp = [](std::size_t n) { return (n + 63) / 64 * 64; };
  const std::size_t capacity = parser.capacity();
  sizedRow(state, text, 8.0 * double(roundUp(capacity + 3)) +
                            double(roundUp(5 * capacity / 3 + simdjson::SIMDJSON_PADDING)));
}

void sizedArgs(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"kind", "size"})
      ->ArgsProduct({{0, 1, 2}, {0, 1, 2}})
      ->Unit(benchmark::kMillisecond);
}

void serializeQel(benchmark::State& state) {
  const Document& doc = document(8);
  for (auto _ : state) {
    const std::string text = doc.items.serialize("");
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations() * doc.text.size()));
}

}  // namespace

BENCHMARK(parseQel)->Arg(8)->Arg(64)->Arg(2)->ArgName("depth")->Unit(benchmark::kMillisecond);
BENCHMARK(parseQelText)->Arg(0)->Arg(1)->Arg(2)->ArgName("text")->Unit(benchmark::kMillisecond);
BENCHMARK(parseRapidJson)->Arg(0)->Arg(1)->Arg(2)->ArgName("text")->Unit(benchmark::kMillisecond);
BENCHMARK(parseNlohmann)->Arg(0)->Arg(1)->Arg(2)->ArgName("text")->Unit(benchmark::kMillisecond);
BENCHMARK(parseSizedQel)->Apply(sizedArgs);
BENCHMARK(parseSizedRapidJson)->Apply(sizedArgs);
BENCHMARK(parseSizedSimdjson)->Apply(sizedArgs);
BENCHMARK(freeSceneTree)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(serializeQel)->Unit(benchmark::kMillisecond);

// glibc gives the top of its heap back to the system whenever a large free
// leaves it unused, and when it starts doing so depends on the largest block
// freed before: RapidJSON's and nlohmann's times then swing by a factor of
// three with the order of the runs. Keeping freed heap memory gives them
// their best case every time. The parse tree's memory is mapped and unmapped
// directly, and this setting does not touch it.
int main(int argc, char** argv) {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
