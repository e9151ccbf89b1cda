// Uses the installed engine with neither a display nor an OpenGL context:
// reads a small scene from description text, checks what was made, and
// checks that writing it and reading it back gives the same text.
// Exits 0 only when everything is as expected.
#include <cstdio>
#include <memory>
#include <string>

#include "qel/math/Vec2.h"
#include "qel/sprites/Actor.h"
#include "qel/sprites/Node.h"
#include "qel/sprites/Polygon.h"

namespace {

const char* const kScene = R"({
  "type" : "Layer",
  "name" : "stage",
  "children" : [
    { "type" : "Actor", "name" : "hero", "position" : [ 12, 34 ], "k" : 2 },
    { "type" : "Polygon", "name" : "floor",
      "vertices" : [ [ 0, 0 ], [ 100, 0 ], [ 100, 10 ], [ 0, 10 ] ] }
  ]
})";

int failures = 0;

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "consumer: %s\n", what);
    ++failures;
  }
}

std::unique_ptr<qel::Node> read(const std::string& text) {
  std::unique_ptr<qel::Node> node(qel::Node::create("Layer"));
  node->deserialize(text);
  return node;
}

}  // namespace

int main() {
  std::unique_ptr<qel::Node> stage = read(kScene);
  check(stage->name == "stage", "the layer's name was not read");
  check(stage->children.size() == 2, "the layer does not have its two children");
  if (stage->children.size() == 2) {
    auto* hero = dynamic_cast<qel::Actor*>(stage->children[0]);
    auto* floor = dynamic_cast<qel::Polygon*>(stage->children[1]);
    check(hero && hero->name == "hero" && hero->x == 12 && hero->y == 34 && hero->k.value == 2,
          "the actor was not read as described");
    check(floor && floor->size() == 4 && floor->containsPoint(Vec2{50, 5}) &&
              !floor->containsPoint(Vec2{50, 20}),
          "the polygon was not read as described");
  }

  const std::string written = stage->serialize("");
  check(read(written)->serialize("") == written, "the written scene does not read back the same");

  if (failures) return 1;
  std::printf("consumer: read, checked and wrote back a scene of %zu nodes\n",
              stage->children.size() + 1);
  return 0;
}
