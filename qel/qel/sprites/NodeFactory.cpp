// The type names of description text and the node classes they make. It is
// built last of the engine's areas, so that Node needs none of its subclasses
// and each node class adds one row here.
#include <string>

#include "qel/sprites/Node.h"
#include "qel/sprites/Polygon.h"

namespace qel {

namespace {

struct NodeType {
  const char* name;
  Node* (*make)();
};

template <class T>
Node* make() {
  return new T;
}

// Searched in order.
const NodeType nodeTypes[] = {
    {"Node", make<Node>},
    {"", make<Node>},
    {"Polygon", make<Polygon>},
};

}  // namespace

Node* Node::create(const std::string& typeName) {
  for (const NodeType& nodeType : nodeTypes)
    if (typeName == nodeType.name) return nodeType.make();
  return nullptr;
}

}  // namespace qel
