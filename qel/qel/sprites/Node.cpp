/*
 * Keeps the scene tree's lists and parent pointers consistent, and draws, clears and destroys
 * trees without recursing into their depth. Changes to the lists go through insertChild and the
 * detach functions, which also raise the version that walks look at. Draw and removeSprite hand
 * their children to NodeWalk, while clear and the destructor keep stacks of their own. Deletions
 * asked for during a walk are put off through DeferredDeletion.
 */
#include "qel/sprites/Node.h"

#include <algorithm>
#include <vector>

#include "qel/core/Stop.h"
#include "qel/math/MatrixMath.h"
#include "qel/sprites/DeferredDeletion.h"
#include "qel/sprites/NodeMemory.h"
#include "qel/sprites/NodeWalk.h"

namespace qel {

namespace {

// Checked in every build: a null node would otherwise only crash much later,
// far from the call that put it there.
void requireNode(const Node* node, const char* operation, const char* expression) {
  require(node != nullptr, "qel/sprites/Node.cpp: %s: Assertion `%s' failed.\n", operation,
          expression);
}

// The nodes that the destructor under way still has to destroy.
std::vector<Node*>* nodesToDestroy = nullptr;

}  // namespace

std::uint64_t Node::insertions_ = 0;

Node::Node() {
  type = "Node";
  addProperty("visible", visible);
  addProperty("matrix", matrix);
  addProperty("color", color);
  addProperty("children", children);
}

Node::~Node() {
  require(walksUnderWay_ == 0, "Node %s destroyed while a walk is under way in it.\n",
          name.c_str());
  // A node that dies before its deferred turn leaves the waiting list, which would otherwise keep
  // a pointer to freed memory.
  if (deletePending_) DeferredDeletion::withdraw(this);
  if (parent) parent->detachChild(this);
  // Children are handed to the outermost destructor's loop, last on top, so
  // that they go first to last, each before its own children, without
  // recursion.
  std::vector<Node*> orphans(children.rbegin(), children.rend());
  // With parent null, a child's destructor does not call detachChild on this node, which is
  // already partly destroyed.
  for (Node* child : orphans) child->parent = nullptr;
  children.clear();
  loadedChildren.clear();
  // An outer destructor is running its loop, so this one only adds its children. For a root with
  // children A and D, where A has B and C, the stack goes from D, A to D, C, B, and the nodes die
  // in the order A, B, C, D.
  if (nodesToDestroy) {
    nodesToDestroy->insert(nodesToDestroy->end(), orphans.begin(), orphans.end());
    return;
  }
  nodesToDestroy = &orphans;
  while (!orphans.empty()) {
    Node* next = orphans.back();
    orphans.pop_back();
    delete next;
  }
  nodesToDestroy = nullptr;
}

void* Node::operator new(std::size_t bytes) {
  return NodeMemory::allocate(bytes);
}

void Node::operator delete(void* block) noexcept {
  NodeMemory::release(block);
}

void* Node::operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
  // The function is noexcept, so a bad_alloc that escaped would end the process instead of giving
  // the null that callers test for.
  try {
    return NodeMemory::allocate(bytes);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void Node::operator delete(void* block, const std::nothrow_t&) noexcept {
  NodeMemory::release(block);
}

void* Node::operator new(std::size_t bytes, std::align_val_t alignment) {
  return ::operator new(bytes, alignment);
}

void Node::operator delete(void* block, std::align_val_t alignment) noexcept {
  ::operator delete(block, alignment);
}

// The walk counter, the pending flag and the insertion stamp stay too, as they describe this
// object's own place in lists and walks.
Node& Node::operator=(const Node& other) {
  Serializable::operator=(other);
  Listener::operator=(other);
  visible = other.visible;
  matrix = other.matrix;
  color = other.color;
  worldMatrix = other.worldMatrix;
  worldColor = other.worldColor;
  tracking = other.tracking;
  return *this;
}

void Node::removeSprite(Sprite* sprite) {
  // True when a walk already under way takes over this node's children; only the outermost call
  // goes on to start a walk.
  if (NodeWalk::continueInto(*this, WalkOperation::RemoveSprite)) return;
  NodeWalk::run<bool>(
      *this, WalkOperation::RemoveSprite, NodeWalk::Order::FirstToLast,
      [](Node&, Node&) { return true; },
      [sprite](Node& child) {
        child.removeSprite(sprite);
        return false;
      },
      [](Node&) {});
}

void Node::compose(Node& child) const {
  // The child's own matrix is the right-hand factor, so it applies before the parent's. Colours
  // multiply by channel: alpha 0.5 under a parent of 0.5 gives 0.25.
  child.worldMatrix = worldMatrix * child.matrix;
  child.worldColor = Color(worldColor.r * child.color.r, worldColor.g * child.color.g,
                           worldColor.b * child.color.b, worldColor.a * child.color.a);
}

void Node::draw() {
  if (NodeWalk::continueInto(*this, WalkOperation::Draw)) return;
  NodeWalk::run<bool>(
      *this, WalkOperation::Draw, NodeWalk::Order::FirstToLast,
      [](Node& node, Node& child) {
        // Skips the child's whole subtree. The flag is tested only on children, so the node that
        // draw is first called on draws even when it is not visible.
        if (!child.visible) return false;
        node.compose(child);
        return true;
      },
      [](Node& child) {
        child.draw();
        return false;
      },
      [](Node&) {});
}

void Node::insertChild(Node* child, int index, bool loaded) {
  require(child != this, "qel/sprites/Node.cpp: a node cannot be its own child.\n");
  require(!child->deletePending_, "qel/sprites/Node.cpp: node %s added after it was deleted.\n",
          child->name.c_str());
  if (child->parent) child->parent->detachChild(child);
  // Clamped after the detach, which may have shortened this very list: addChild(A) on A, B, C
  // passes 3, the list is then B, C, and A goes in at 2.
  index = std::clamp(index, 0, static_cast<int>(children.size()));
  children.insert(children.begin() + index, child);
  if (loaded) loadedChildren.push_back(child);
  child->parent = this;
  // Stamps start at 1, so 0 means the node was never in a list.
  child->insertedAt_ = ++insertions_;
  ++childrenVersion_;
}

bool Node::detachChild(Node* child) {
  if (std::erase(children, child) == 0) return false;
  std::erase(loadedChildren, child);
  child->parent = nullptr;
  ++childrenVersion_;
  return true;
}

void Node::detachAllChildren() {
  for (Node* child : children) child->parent = nullptr;
  children.clear();
  loadedChildren.clear();
  ++childrenVersion_;
}

void Node::addChild(Node* child) {
  requireNode(child, "addChild", "child");
  insertChild(child, static_cast<int>(children.size()), false);
}

void Node::addAtIndex(Node* t, int index) {
  requireNode(t, "addAtIndex", "t");
  insertChild(t, index, false);
}

int Node::indexOfChild(Node* child) const {
  auto found = std::find(children.begin(), children.end(), child);
  return found == children.end() ? -1 : static_cast<int>(found - children.begin());
}

void Node::removeChild(Node* child) {
  requireNode(child, "removeChild", "child");
  detachChild(child);
}

void Node::removeAllChildren() {
  detachAllChildren();
}

void Node::deleteChild(Node* child) {
  removeChild(child);
  destroy(child);
}

void Node::destroy(Node* node) {
  if (node->deletePending_) return;
  // Set only when the deletion has to wait; a second request then returns above instead of
  // queueing the node twice.
  node->deletePending_ = DeferredDeletion::active();
  DeferredDeletion::destroy(node);
}

bool Node::deleted() const {
  // Only the top node of a deleted subtree carries the flag, so the ancestors have to be searched
  // as well.
  for (const Node* node = this; node; node = node->parent)
    if (node->deletePending_) return true;
  return false;
}

Node* Node::findChild(const std::string& childName) {
  for (Node* child : children)
    if (child->name == childName) return child;
  warn("child %s of node %s not found.\n", childName.c_str(), name.c_str());
  return nullptr;
}

void Node::clear() {
  std::vector<Node*> readNodes;
  std::vector<Node*> pending{this};
  while (!pending.empty()) {
    Node* node = pending.back();
    pending.pop_back();
    pending.insert(pending.end(), node->children.rbegin(), node->children.rend());
    // Collected before the detach below, which empties loadedChildren.
    readNodes.insert(readNodes.end(), node->loadedChildren.begin(), node->loadedChildren.end());
    node->detachAllChildren();
  }
  // Every node of the subtree is detached by now: none destroys another.
  for (Node* node : readNodes) destroy(node);
}

}  // namespace qel
