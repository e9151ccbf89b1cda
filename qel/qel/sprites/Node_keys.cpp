// Typed text, keys by place, the wheel and gamepads: the events that the
// SDL2 binding adds, passed through the tree as keyboard is.
#include "qel/sprites/Node.h"
#include "qel/sprites/NodeWalk.h"

namespace qel {

// The events below share this walk. It visits as walkListeningChildren does but leaves tracking
// alone, since none of these events is followed by a drag.
template <class Event>
void Node::passToListening(WalkOperation operation, Event event) {
  // When an outer walk is visiting this node, that walk takes the children and calls its own event
  // on them; the one passed here is then dropped. Both must therefore carry the same arguments.
  if (NodeWalk::continueInto(*this, operation)) return;
  NodeWalk::run<bool>(
      *this, operation, NodeWalk::Order::LastToFirst,
      [](Node& node, Node& child) {
        // A child that does not listen is skipped together with everything below it.
        if (!child.listening) return false;
        node.compose(child);
        return true;
      },
      [&event](Node& child) {
        event(child);
        return false;
      },
      [](Node&) {});
}

void Node::text(const std::string& utf8) {
  // A delegate takes the event for the whole subtree: the children are not walked.
  if (delegate) return delegate->text(utf8);
  passToListening(WalkOperation::Text, [&utf8](Node& child) { child.text(utf8); });
}

void Node::keyPressed(Key key, bool repeat) {
  if (delegate) return delegate->keyPressed(key, repeat);
  passToListening(WalkOperation::KeyPressed,
                  [key, repeat](Node& child) { child.keyPressed(key, repeat); });
}

void Node::keyReleased(Key key) {
  if (delegate) return delegate->keyReleased(key);
  passToListening(WalkOperation::KeyReleased, [key](Node& child) { child.keyReleased(key); });
}

// Each event has a WalkOperation of its own, so that a different event sent to the node during its
// visit is not taken for the visit itself.
void Node::wheel(double dx, double dy) {
  if (delegate) return delegate->wheel(dx, dy);
  passToListening(WalkOperation::Wheel, [dx, dy](Node& child) { child.wheel(dx, dy); });
}

void Node::gamepadConnected(int pad, bool connected) {
  if (delegate) return delegate->gamepadConnected(pad, connected);
  passToListening(WalkOperation::GamepadConnected,
                  [pad, connected](Node& child) { child.gamepadConnected(pad, connected); });
}

void Node::gamepadButton(int pad, GamepadButton button, bool down) {
  if (delegate) return delegate->gamepadButton(pad, button, down);
  passToListening(WalkOperation::GamepadButton,
                  [pad, button, down](Node& child) { child.gamepadButton(pad, button, down); });
}

void Node::gamepadAxis(int pad, GamepadAxis axis, double value) {
  if (delegate) return delegate->gamepadAxis(pad, axis, value);
  passToListening(WalkOperation::GamepadAxis,
                  [pad, axis, value](Node& child) { child.gamepadAxis(pad, axis, value); });
}

}  // namespace qel
