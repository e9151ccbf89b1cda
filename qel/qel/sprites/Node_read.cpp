// Node's reading of its "children": without recursion in the depth of the
// tree, however deep the text nests.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "qel/parse/Node.h"
#include "qel/sprites/Node.h"
#include "qel/sprites/NodeMemory.h"

namespace qel {

namespace {

// A "children" list that reading has still to go through, and its node; or,
// without a list, what a node's reading does once its own lists are read
// (whenChildrenRead).
struct PendingRead {
  Node* node;
  const parse::Node* list;
  std::function<void()> then{};
};

// The element whose node is being read by an outer read, which takes over its
// "children" entry (see readEntry).
struct ElementRead {
  std::vector<PendingRead>* pending;
  Node* node;
  const parse::Node* element;
  // The length of pending when the element's read began: the node's own
  // lists lie above it.
  std::size_t pendingBefore;
};
ElementRead* elementRead = nullptr;

// Levels of "children" read one inside the other, each on the stack; deeper
// lists are taken over by the innermost read.
constexpr int readLevelsOnTheStack = 128;
int readLevels = 0;

}  // namespace

void Node::readEntry(const parse::Node& keyNode) {
  if (keyNode.stringValue() != "children") return Serializable::readEntry(keyNode);
  const parse::Node* list = keyNode.valueNode();
  // Read as an element of an outer read that is deep already: that read
  // takes the list over.
  if (readLevels >= readLevelsOnTheStack && elementRead && elementRead->node == this &&
      std::ranges::find(elementRead->element->children(), &keyNode) !=
          elementRead->element->children().end()) {
    elementRead->pending->push_back({this, list});
    return;
  }
  const NodeMemory::Reading reading;
  ++readLevels;
  std::vector<PendingRead> pending{{this, list}};
  while (!pending.empty()) {
    const PendingRead read = std::move(pending.back());
    pending.pop_back();
    if (!read.list) {
      read.then();
      continue;
    }
    const parse::NodeList elements = read.list->children();
    read.node->children.reserve(read.node->children.size() + elements.size());
    read.node->loadedChildren.reserve(read.node->loadedChildren.size() + elements.size());
    for (const parse::Node* element : elements) {
      Node* child = create(parse::findType(*element));
      if (!child) continue;
      ElementRead inner{&pending, child, element, pending.size()};
      ElementRead* outer = std::exchange(elementRead, &inner);
      child->readNode(*element);
      elementRead = outer;
      read.node->insertChild(child, static_cast<int>(read.node->children.size()), true);
    }
  }
  --readLevels;
}

// Below the lists that hold this node's children: the pending stack reaches it
// once they and everything they hold are read.
void Node::whenChildrenRead(std::function<void()> then) {
  if (!elementRead || elementRead->node != this ||
      elementRead->pending->size() == elementRead->pendingBefore) {
    return then();
  }
  std::vector<PendingRead>& pending = *elementRead->pending;
  pending.insert(pending.begin() + static_cast<std::ptrdiff_t>(elementRead->pendingBefore),
                 {this, nullptr, std::move(then)});
}

}  // namespace qel
