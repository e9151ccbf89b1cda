#pragma once

namespace qel {

// The buttons and axes of a gamepad laid out as the common console pads
// are (A at the bottom of the four face buttons), whatever the pad's own
// numbering; the order is SDL's game controller order.
enum class GamepadButton : int {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
};

// Sticks go from -1 (left, up) to 1 (right, down); triggers from 0 to 1.
enum class GamepadAxis : int {
  LeftX,
  LeftY,
  RightX,
  RightY,
  LeftTrigger,
  RightTrigger,
};

// The name a world file uses for a button ("a", "start", "dpadUp"), or
// nullptr for a value outside the enumeration.
const char* gamepadButtonName(GamepadButton button);
// The button of that name; false when there is none.
bool gamepadButtonNamed(const char* name, GamepadButton* button);

}  // namespace qel
