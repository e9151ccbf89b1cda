#include "qel/sprites/NodeWalk.h"

namespace qel {

NodeWalk::ChildCall* NodeWalk::visiting = nullptr;

bool NodeWalk::continueInto(Node& node, Operation operation) {
  if (!visiting || visiting->node != &node || visiting->operation != operation ||
      visiting->continued) {
    return false;
  }
  visiting->continued = true;
  push(*visiting->levels, node);
  return true;
}

void NodeWalk::push(std::vector<Level>& levels, Node& node) {
  ++node.walksUnderWay_;
  levels.push_back({&node, {node.children.begin(), node.children.end()}, 0,
                    node.childrenVersion_, {}, node.childrenVersion_});
}

Node* NodeWalk::pop(std::vector<Level>& levels) {
  Node* node = levels.back().node;
  --node->walksUnderWay_;
  levels.pop_back();
  return node;
}

Node* NodeWalk::nextChild(Level& level, Order order) {
  const Node& node = *level.node;
  while (level.next < level.children.size()) {
    const std::size_t i = level.next++;
    Node* child = level.children[order == Order::FirstToLast ? i : level.children.size() - 1 - i];
    if (node.childrenVersion_ == level.version) return child;
    // Only pointers are compared: a child that left may be destroyed by now.
    if (!level.current || level.currentVersion != node.childrenVersion_) {
      level.current = std::make_unique<std::unordered_set<Node*>>(node.children.begin(),
                                                                  node.children.end());
      level.currentVersion = node.childrenVersion_;
    }
    if (level.current->contains(child)) return child;
  }
  return nullptr;
}

}  // namespace qel
