// Parsing and writing description text of about 10 MB, next to RapidJSON
// (DOM) and nlohmann::json parsing the same text, which is also valid JSON:
// general described objects, and a world's actors, which are mostly numbers
// in lists.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "qel/DoubleProperty.h"
#include "qel/IntProperty.h"
#include "qel/MatrixBuilders.h"
#include "qel/MatrixMath.h"
#include "qel/PointerVectorProperty.h"
#include "qel/StringProperty.h"
#include "qel/Vec3Property.h"
#include "qel/VectorProperty.h"
#include "qel/parse/Node.h"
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

size_t nodesUnder(const parse::Node& root) {
  size_t count = 0;
  std::vector<const parse::Node*> pending{&root};
  while (!pending.empty()) {
    const parse::Node* node = pending.back();
    pending.pop_back();
    ++count;
    pending.insert(pending.end(), node->children.begin(), node->children.end());
    if (node->valueNode) pending.push_back(node->valueNode);
  }
  return count;
}

void parseText(benchmark::State& state, const std::string& text) {
  size_t nodes = 0;
  for (auto _ : state) {
    parse::Node root(text.c_str());
    benchmark::DoNotOptimize(root.children.data());
    if (!nodes) nodes = nodesUnder(root);
  }
  state.SetBytesProcessed(int64_t(state.iterations() * text.size()));
  state.counters["nodes"] = double(nodes);
  state.counters["MB"] = double(text.size()) / (1 << 20);
}

void parseQel(benchmark::State& state) { parseText(state, document(int(state.range(0))).text); }

void parseQelNumbers(benchmark::State& state) { parseText(state, numberText()); }

// Arg 0: the depth-8 document; arg 1: the number-heavy one.
const std::string& jsonText(benchmark::State& state) {
  return state.range(0) ? numberText() : document(8).text;
}

void parseRapidJson(benchmark::State& state) {
  const std::string& text = jsonText(state);
  for (auto _ : state) {
    rapidjson::Document json;
    json.Parse(text.c_str());
    if (json.HasParseError()) state.SkipWithError("RapidJSON rejects the text");
    benchmark::DoNotOptimize(json.Size());
  }
  state.SetBytesProcessed(int64_t(state.iterations() * text.size()));
}

void parseNlohmann(benchmark::State& state) {
  const std::string& text = jsonText(state);
  for (auto _ : state) {
    const nlohmann::json json = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(json.size());
  }
  state.SetBytesProcessed(int64_t(state.iterations() * text.size()));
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
BENCHMARK(parseRapidJson)->Arg(0)->Arg(1)->ArgName("numbers")->Unit(benchmark::kMillisecond);
BENCHMARK(parseNlohmann)->Arg(0)->Arg(1)->ArgName("numbers")->Unit(benchmark::kMillisecond);
BENCHMARK(parseQelNumbers)->Unit(benchmark::kMillisecond);
BENCHMARK(serializeQel)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
