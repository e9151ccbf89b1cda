/*
 * Turns mouse and gamepad events into the button's frame, its pressed state and calls to its
 * handler. Each event method returns at once unless the button is visible and enabled, then holds
 * a DeferredDeletion while the handler runs, so that deleted() can still be read afterwards. Mouse
 * and gamepad share pressed: either sets it on a press, and release clears it.
 */
#include "qel/sprites/Button.h"

#include <climits>

#include "qel/core/Literals.h"
#include "qel/core/Stop.h"
#include "qel/parse/Node.h"
#include "qel/sprites/ButtonHandler.h"
#include "qel/sprites/DeferredDeletion.h"

namespace qel {

Button::Button() {
  type = "Button";
}

Button::Button(Sprite* sprite) : Button(sprite, 0) {}

Button::Button(Sprite* sprite, int baseFrame) : Actor(sprite), baseFrame(baseFrame) {
  type = "Button";
  frame = baseFrame;
}

Button::~Button() = default;

void Button::readEntry(const parse::Node& keyNode) {
  Actor::readEntry(keyNode);
  // An entry without a value ends here, since both branches below dereference it.
  if (!keyNode.valueNode()) return;
  if (keyNode.stringValue() == "baseFrame") {
    baseFrame = keyNode.valueNode()->intValue();
  } else if (keyNode.stringValue() == "gamepadButton") {
    const std::string value(keyNode.valueNode()->stringValue());
    // An unknown name also clears a button set by an earlier entry, so bodyText then writes none.
    hasPadButton = gamepadButtonNamed(value.c_str(), &padButton);
    if (!hasPadButton) warn("Button %s: no gamepad button is named '%s'.\n", name.c_str(), value.c_str());
  }
}

std::string Button::bodyText(const std::string& indent) const {
  std::string lines =
      baseFrame != 0 ? entryLine(indent, "baseFrame", std::to_string(baseFrame)) : "";
  if (hasPadButton)
    lines += entryLine(indent, "gamepadButton", quoteString(gamepadButtonName(padButton), '\''));
  return appendEntries(Actor::bodyText(indent), lines);
}

void Button::draw() {
  if (!sprite) stop("Button %s drawing with null sprite.\n", name.c_str());
  Actor::draw();
}

// A handler may delete the button (or its layer): the deletion waits for
// the event to end, and the button does nothing more once it is deleted.
bool Button::mouseDown(const Vec2& point) {
  if (!reacting()) return false;
  DeferredDeletion holdBack;
  // Set before the hit test, so a press that misses still leaves the rest frame showing.
  frame = baseFrame;
  if (!containsPoint(point)) return false;
  frame = pressedFrame();
  pressed = true;
  if (handler) handler->buttonPressed(this);
  return true;
}

void Button::mouseDrag(const Vec2& point) {
  if (!reacting()) return;
  DeferredDeletion holdBack;
  frame = baseFrame;
  // Dragging off releases once, as release clears pressed.
  if (containsPoint(point))
    frame = pressedFrame();
  else if (pressed)
    release();
}

void Button::mouseUp(const Vec2& point) {
  if (!reacting()) return;
  DeferredDeletion holdBack;
  if (containsPoint(point)) {
    if (handler)
      handler->buttonClicked(this);
    else
      warn("button %s with no handler.\n", name.c_str());
    if (deleted()) return;
  }
  // The click has already been reported. When the handler deletes the button during release, the
  // frame stays as it was.
  if (pressed && !release()) return;
  frame = baseFrame;
}

// The int limit has no next frame: it stays.
int Button::pressedFrame() const {
  // 4 gives 5; adding 1 to INT_MAX would be signed overflow, which is undefined.
  return baseFrame < INT_MAX ? baseFrame + 1 : baseFrame;
}

// The caller must hold a DeferredDeletion, because deleted() is read after the handler may have
// deleted the button.
bool Button::release() {
  pressed = false;
  if (handler) handler->buttonReleased(this);
  return !deleted();
}

void Button::gamepadButton(int, GamepadButton button, bool down) {
  if (!reacting() || !hasPadButton || button != padButton) return;
  DeferredDeletion holdBack;
  if (down) {
    frame = pressedFrame();
    pressed = true;
    if (handler) handler->buttonPressed(this);
    return;
  }
  // A drag off the button may have cleared pressed while the pad button was down; letting go then
  // clicks nothing.
  if (!pressed) return;
  if (handler)
    handler->buttonClicked(this);
  else
    warn("button %s with no handler.\n", name.c_str());
  if (deleted() || !release()) return;
  frame = baseFrame;
}

}  // namespace qel
