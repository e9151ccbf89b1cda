/*
 * Keeps the stack that replaces recursion in tree walks. run pushes the root, asks nextChild for
 * each child and pops a level once it gives null. In between, the child's own operation comes back
 * through continueInto to have its children pushed. The two meet in visiting, which must name the
 * innermost visit under way.
 */
#include "qel/sprites/NodeWalk.h"

namespace qel {

NodeWalk::ChildCall* NodeWalk::visiting = nullptr;

bool NodeWalk::continueInto(Node& node, Operation operation) {
  // A second call during the same visit, or one for another node or operation, gets false and has
  // to walk by itself.
  if (!visiting || visiting->node != &node || visiting->operation != operation ||
      visiting->continued) {
    return false;
  }
  visiting->continued = true;
  push(visiting->walk->levels, node);
  return true;
}

NodeWalk::Unwinding::~Unwinding() {
  visiting = outerVisit;
  while (!levels.empty()) pop(levels);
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

void NodeWalk::endDeletedLevels(Walk& walk) {
  walk.deferralsSeen = DeferredDeletion::deferrals();
  bool deleted = false;
  for (Level& level : walk.levels) {
    deleted = deleted || level.node->deletePending_;
    // A level at its list's length is done for nextChild; the flag then ends the deeper levels
    // too.
    if (deleted) level.next = level.children.size();
  }
}

Node* NodeWalk::nextChild(Walk& walk, Order order) {
  if (walk.deferralsSeen != DeferredDeletion::deferrals()) endDeletedLevels(walk);
  Level& level = walk.levels.back();
  const Node& node = *level.node;
  while (level.next < level.children.size()) {
    const std::size_t i = level.next++;
    Node* child = level.children[order == Order::FirstToLast ? i : level.children.size() - 1 - i];
    // An unchanged version proves that the whole copied list still holds, so no set is needed.
    if (node.childrenVersion_ == level.version) {
      if (child->insertedAt_ <= walk.startedAt) return child;
      continue;
    }
    // Only pointers are compared until the child is known to be still there:
    // one that left may have been destroyed by a plain delete.
    if (!level.current || level.currentVersion != node.childrenVersion_) {
      level.current = std::make_unique<std::unordered_set<Node*>>(node.children.begin(),
                                                                  node.children.end());
      level.currentVersion = node.childrenVersion_;
    }
    if (level.current->contains(child) && child->insertedAt_ <= walk.startedAt) return child;
  }
  return nullptr;
}

}  // namespace qel
