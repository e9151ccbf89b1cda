#include "qel/sprites/Node.h"

#include <algorithm>

#include "qel/MatrixMath.h"
#include "qel/Stop.h"
#include "qel/parse/Node.h"

namespace qel {

namespace {

// Checked in every build: a null node would otherwise only crash much later,
// far from the call that put it there.
void requireNode(const Node* node, const char* operation, const char* expression) {
  require(node != nullptr, "qel/sprites/Node.cpp: %s: Assertion `%s' failed.\n", operation,
          expression);
}

}  // namespace

Node::Node() {
  type = "Node";
  addProperty("visible", visible);
  addProperty("matrix", matrix);
  addProperty("color", color);
  addProperty("children", children);
}

Node::~Node() {
  for (Node* child : children) delete child;
}

Node& Node::operator=(const Node& other) {
  Serializable::operator=(other);
  Listener::operator=(other);
  visible = other.visible;
  matrix = other.matrix;
  color = other.color;
  parent = other.parent;
  worldMatrix = other.worldMatrix;
  worldColor = other.worldColor;
  tracking = other.tracking;
  return *this;
}

void Node::readEntry(const parse::Node& keyNode) {
  if (keyNode.data.stringValue != "children") return Serializable::readEntry(keyNode);
  for (const parse::Node* element : keyNode.valueNode->children) {
    Node* child = create(parse::findType(*element));
    if (!child) continue;
    child->readNode(*element);
    addChild(child);
    loadedChildren.push_back(child);
  }
}

void Node::removeSprite(Sprite* sprite) {
  for (Node* child : children) child->removeSprite(sprite);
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
  for (Node* child : children) {
    if (!child->visible) continue;
    compose(*child);
    child->draw();
  }
}

Node* Node::findNodeAt(const Vec2& point) {
  if (!visible) return nullptr;
  for (auto child = children.rbegin(); child != children.rend(); ++child)
    if (Node* found = (*child)->findNodeAt(point)) return found;
  return nullptr;
}

bool Node::containsPoint(const Vec2&) {
  return true;
}

template <class Visit>
bool Node::visitListeningChildren(Visit visit) {
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    if (!(*child)->listening) continue;
    compose(**child);
    if (visit(**child)) return true;
  }
  return false;
}

void Node::keyboard(unsigned char key) {
  if (delegate) return delegate->keyboard(key);
  visitListeningChildren([&](Node& child) {
    child.keyboard(key);
    return false;
  });
}

bool Node::mouseDown(const Vec2& point) {
  if (!visible) return false;
  const bool accepted =
      delegate && containsPoint(point)
          ? delegate->mouseDown(toLocal(point))
          : visitListeningChildren([&](Node& child) { return child.mouseDown(point); });
  if (accepted) tracking = true;
  return accepted;
}

template <class Event>
void Node::passTracked(const Vec2& point, Event event) {
  if (!tracking) return;
  if (delegate) return event(*delegate, toLocal(point));
  visitListeningChildren([&](Node& child) {
    event(child, point);
    return false;
  });
}

void Node::mouseDrag(const Vec2& point) {
  passTracked(point, [](Listener& listener, const Vec2& p) { listener.mouseDrag(p); });
}

void Node::mouseUp(const Vec2& point) {
  passTracked(point, [](Listener& listener, const Vec2& p) { listener.mouseUp(p); });
}

void Node::addChild(Node* child) {
  children.push_back(child);
  child->parent = this;
}

void Node::addAtIndex(Node* t, int index) {
  requireNode(t, "addAtIndex", "t");
  index = std::clamp(index, 0, static_cast<int>(children.size()));
  children.insert(children.begin() + index, t);
  t->parent = this;
}

int Node::indexOfChild(Node* child) const {
  auto found = std::find(children.begin(), children.end(), child);
  return found == children.end() ? -1 : static_cast<int>(found - children.begin());
}

void Node::removeChild(Node* child) {
  requireNode(child, "removeChild", "child");
  std::erase(children, child);
  child->parent = nullptr;
}

void Node::removeAllChildren() {
  children.clear();
}

void Node::deleteChild(Node* child) {
  removeChild(child);
  // clear() must not destroy it a second time.
  std::erase(loadedChildren, child);
  delete child;
}

Node* Node::findChild(const std::string& childName) {
  for (Node* child : children)
    if (child->name == childName) return child;
  warn("child %s of node %s not found.\n", childName.c_str(), name.c_str());
  return nullptr;
}

void Node::clear() {
  for (Node* child : children) child->clear();
  children.clear();
  for (Node* child : loadedChildren) delete child;
  loadedChildren.clear();
}

void Node::clearTracking() {
  tracking = false;
  for (Node* child : children) child->clearTracking();
}

}  // namespace qel
