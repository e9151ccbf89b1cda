#pragma once

#include <string>

#include "qel/sprites/Actor.h"

namespace qel {

class ButtonHandler;

// An actor that shows frame baseFrame at rest and baseFrame + 1 while pressed
// on (baseFrame itself at the int limit), and tells its handler of presses, clicks and releases. Its type is
// "Button". It hit-tests the root-coordinate points its parent passes down
// with the actor outline, and never passes events on to its children.
//
// "baseFrame" is read and written by the button itself, after the actor's
// keys, and only written when it is not 0; so is "gamepadButton" (a name
// such as "a" or "start", see Gamepad.h), only written when set: pressing
// that button on any gamepad presses this button, and releasing it clicks.
//
// The handler is not owned and must outlive its use. It may delete the
// button, or any node above it, from any of its calls (through deleteChild or
// clear: see Node): the button is destroyed when the event is over, and once
// deleted it calls the handler no more and leaves its frame and pressed
// state as they were. A button that a handler adds takes part from the next
// event on.
class Button : public Actor {
 public:
  Button();
  explicit Button(Sprite* sprite);
  Button(Sprite* sprite, int baseFrame);
  ~Button() override;

  // The actor's keys, then "baseFrame" (which leaves frame as it is).
  void readEntry(const parse::Node& keyNode) override;
  std::string bodyText(const std::string& indent) const override;

  // As an actor; stops when there is no sprite.
  void draw() override;
  bool mouseDown(const Vec2& point) override;
  void mouseDrag(const Vec2& point) override;
  void mouseUp(const Vec2& point) override;
  void gamepadButton(int pad, GamepadButton button, bool down) override;

  int baseFrame = 0;
  // Whether a gamepad button presses the button, and which.
  bool hasPadButton = false;
  GamepadButton padButton = GamepadButton::A;
  // When false, presses, drags and releases are ignored.
  bool enabled = true;
  ButtonHandler* handler = nullptr;
  // A press began on the button and was neither released nor dragged off.
  bool pressed = false;

 private:
  bool reacting() const { return visible && enabled; }
  // baseFrame + 1, held below the int limit.
  int pressedFrame() const;
  // Clears pressed and tells the handler; false when the handler deleted the
  // button.
  bool release();
};

}  // namespace qel
