// Node's events and hit tests: what the walk passes down to the children that
// listen, last drawn first.
#include "qel/math/MatrixMath.h"
#include "qel/sprites/DeferredDeletion.h"
#include "qel/sprites/Node.h"
#include "qel/sprites/NodeWalk.h"

namespace qel {

// The point goes back through worldMatrix at depth 0; dividing by w keeps this right for a matrix
// with perspective.
Vec2 Node::toLocal(const Vec2& point) const {
  const Vec4 local = inverse(worldMatrix) * Vec4{point.x, point.y, 0, 1};
  return {local.x / local.w, local.y / local.w};
}

Node* Node::findNodeAt(const Vec2& point) {
  if (!visible) return nullptr;
  // This null is no answer: run ignores the result of a continued visit and goes on with the
  // children.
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
  // When a child accepts, the nodes from its parent up to this one are marked as tracking, which
  // is the path passTracked follows later.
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
    // False keeps the walk going, so one child's handling does not keep the key from the others.
    return false;
  });
}

bool Node::mouseDown(const Vec2& point) {
  if (!visible) return false;
  if (delegate && containsPoint(point)) {
    // The delegate may delete this node (picking up an item).
    DeferredDeletion holdBack;
    const bool accepted = delegate->mouseDown(toLocal(point));
    // holdBack delays the destruction, so this node can still be asked and marked after the
    // delegate's call.
    if (accepted && !deleted()) tracking = true;
    return accepted;
  }
  if (NodeWalk::continueInto(*this, WalkOperation::MouseDown)) return false;
  return walkListeningChildren(WalkOperation::MouseDown,
                               [&point](Node& child) { return child.mouseDown(point); });
}

template <class Event>
void Node::passTracked(const Vec2& point, WalkOperation operation, Event event) {
  // Only nodes marked by an accepted press pass drags and releases on. containsPoint is not asked,
  // so a drag may leave the outline. A delegate gets the local point, while children get the point
  // unchanged and convert it themselves.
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

// The marks outlast the release here; clearTracking takes them off.
void Node::mouseUp(const Vec2& point) {
  passTracked(point, WalkOperation::MouseUp,
              [](Listener& listener, const Vec2& p) { listener.mouseUp(p); });
}

// Goes through the whole subtree with a stack of its own, also below nodes that are not tracking
// or listening.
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
