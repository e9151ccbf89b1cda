// The type names of description text and the node classes they make. It is
// built last of the engine's areas, so that Node needs none of its subclasses
// and each node class adds one row here.
#include <string>
#include <string_view>

#include "qel/sprites/Actor.h"
#include "qel/sprites/Button.h"
#include "qel/sprites/Integer.h"
#include "qel/sprites/Layer.h"
#include "qel/sprites/Node.h"
#include "qel/sprites/Polygon.h"
#include "qel/sprites/Text.h"
#include "qel/sprites/TextInput.h"
#include "qel/sprites/World.h"

namespace qel {

namespace {

struct NodeType {
  std::string_view name;
  Node* (*make)();
};

template <class T>
Node* make() {
  return new T;
}

// Searched in order; "String" is an alias of "Text".
// clang-format off
const NodeType nodeTypes[] = {
    {"Node", make<Node>},
    {"", make<Node>},
    {"World", make<World>},
    {"Layer", make<Layer>},
    {"Actor", make<Actor>},
    {"Button", make<Button>},
    {"String", make<Text>},
    {"Text", make<Text>},
    {"TextInput", make<TextInput>},
    {"Integer", make<Integer>},
    {"Polygon", make<Polygon>},
};
// clang-format on

}  // namespace

Node* Node::create(const std::string& typeName) {
  for (const NodeType& nodeType : nodeTypes)
    if (typeName == nodeType.name) return nodeType.make();
  return nullptr;
}

}  // namespace qel
