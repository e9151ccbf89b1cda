#include "qel/sprites/Node.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "qel/core/Stop.h"
#include "qel/math/MatrixMath.h"
#include "qel/parse/Node.h"
#include "qel/sprites/DeferredDeletion.h"
#include "qel/sprites/NodeWalk.h"

namespace qel {

namespace {

// Checked in every build: a null node would otherwise only crash much later,
// far from the call that put it there.
void requireNode(const Node* node, const char* operation, const char* expression) {
  require(node != nullptr, "qel/sprites/Node.cpp: %s: Assertion `%s' failed.\n", operation,
          expression);
}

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
  if (deletePending_) DeferredDeletion::withdraw(this);
  if (parent) parent->detachChild(this);
  // Children are handed to the outermost destructor's loop, last on top, so
  // that they go first to last, each before its own children, without
  // recursion.
  std::vector<Node*> orphans(children.rbegin(), children.rend());
  for (Node* child : orphans) child->parent = nullptr;
  children.clear();
  loadedChildren.clear();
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

void Node::readEntry(const parse::Node& keyNode) {
  if (keyNode.data.stringValue != "children") return Serializable::readEntry(keyNode);
  const parse::Node* list = keyNode.valueNode;
  // Read as an element of an outer read that is deep already: that read
  // takes the list over.
  if (readLevels >= readLevelsOnTheStack && elementRead && elementRead->node == this &&
      std::ranges::find(elementRead->element->children, &keyNode) !=
          elementRead->element->children.end()) {
    elementRead->pending->push_back({this, list});
    return;
  }
  ++readLevels;
  std::vector<PendingRead> pending{{this, list}};
  while (!pending.empty()) {
    const PendingRead read = std::move(pending.back());
    pending.pop_back();
    if (!read.list) {
      read.then();
      continue;
    }
    for (const parse::Node* element : read.list->children) {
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

void Node::removeSprite(Sprite* sprite) {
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
  child.worldMatrix = worldMatrix * child.matrix;
  child.worldColor = Color(worldColor.r * child.color.r, worldColor.g * child.color.g,
                           worldColor.b * child.color.b, worldColor.a * child.color.a);
}

Vec2 Node::toLocal(const Vec2& point) const {
  const Vec4 local = inverse(worldMatrix) * Vec4{point.x, point.y, 0, 1};
  return {local.x / local.w, local.y / local.w};
}

void Node::draw() {
  if (NodeWalk::continueInto(*this, WalkOperation::Draw)) return;
  NodeWalk::run<bool>(
      *this, WalkOperation::Draw, NodeWalk::Order::FirstToLast,
      [](Node& node, Node& child) {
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

Node* Node::findNodeAt(const Vec2& point) {
  if (!visible) return nullptr;
  if (NodeWalk::continueInto(*this, WalkOperation::FindNodeAt)) return nullptr;
  return NodeWalk::run<Node*>(
      *this, WalkOperation::FindNodeAt, NodeWalk::Order::LastToFirst,
      [](Node&, Node&) { return true; }, [&point](Node& child) { return child.findNodeAt(point); },
      [](Node&) {});
}

bool Node::containsPoint(const Vec2&) {
  return true;
}

template <class Visit>
bool Node::walkListeningChildren(WalkOperation operation, Visit visit) {
  return NodeWalk::run<bool>(
      *this, operation, NodeWalk::Order::LastToFirst,
      [](Node& node, Node& child) {
        if (!child.listening) return false;
        node.compose(child);
        return true;
      },
      visit, [](Node& node) { node.tracking = true; });
}

void Node::keyboard(unsigned char key) {
  if (delegate) return delegate->keyboard(key);
  if (NodeWalk::continueInto(*this, WalkOperation::Keyboard)) return;
  walkListeningChildren(WalkOperation::Keyboard, [key](Node& child) {
    child.keyboard(key);
    return false;
  });
}

bool Node::mouseDown(const Vec2& point) {
  if (!visible) return false;
  if (delegate && containsPoint(point)) {
    // The delegate may delete this node (picking up an item).
    DeferredDeletion holdBack;
    const bool accepted = delegate->mouseDown(toLocal(point));
    if (accepted && !deleted()) tracking = true;
    return accepted;
  }
  if (NodeWalk::continueInto(*this, WalkOperation::MouseDown)) return false;
  return walkListeningChildren(WalkOperation::MouseDown,
                               [&point](Node& child) { return child.mouseDown(point); });
}

template <class Event>
void Node::passTracked(const Vec2& point, WalkOperation operation, Event event) {
  if (!tracking) return;
  if (delegate) return event(*delegate, toLocal(point));
  if (NodeWalk::continueInto(*this, operation)) return;
  walkListeningChildren(operation, [&](Node& child) {
    event(child, point);
    return false;
  });
}

void Node::mouseDrag(const Vec2& point) {
  passTracked(point, WalkOperation::MouseDrag,
              [](Listener& listener, const Vec2& p) { listener.mouseDrag(p); });
}

void Node::mouseUp(const Vec2& point) {
  passTracked(point, WalkOperation::MouseUp,
              [](Listener& listener, const Vec2& p) { listener.mouseUp(p); });
}

void Node::insertChild(Node* child, int index, bool loaded) {
  require(child != this, "qel/sprites/Node.cpp: a node cannot be its own child.\n");
  require(!child->deletePending_, "qel/sprites/Node.cpp: node %s added after it was deleted.\n",
          child->name.c_str());
  if (child->parent) child->parent->detachChild(child);
  index = std::clamp(index, 0, static_cast<int>(children.size()));
  children.insert(children.begin() + index, child);
  if (loaded) loadedChildren.push_back(child);
  child->parent = this;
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
  node->deletePending_ = DeferredDeletion::active();
  DeferredDeletion::destroy(node);
}

bool Node::deleted() const {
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
    readNodes.insert(readNodes.end(), node->loadedChildren.begin(), node->loadedChildren.end());
    node->detachAllChildren();
  }
  // Every node of the subtree is detached by now: none destroys another.
  for (Node* node : readNodes) destroy(node);
}

void Node::clearTracking() {
  std::vector<Node*> pending{this};
  while (!pending.empty()) {
    Node* node = pending.back();
    pending.pop_back();
    node->tracking = false;
    pending.insert(pending.end(), node->children.begin(), node->children.end());
  }
}

}  // namespace qel
