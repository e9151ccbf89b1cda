/*
 * Translates between gamepad buttons and their names in both directions through one table, whose
 * index is the button's enumeration value. A button added to or moved in the enumeration needs the
 * same change in the table.
 */
#include "qel/sprites/Gamepad.h"

#include <cstring>
#include <iterator>

namespace qel {

namespace {

// In the enumeration's order.
const char* const kButtonNames[] = {"a",
                                    "b",
                                    "x",
                                    "y",
                                    "back",
                                    "guide",
                                    "start",
                                    "leftStick",
                                    "rightStick",
                                    "leftShoulder",
                                    "rightShoulder",
                                    "dpadUp",
                                    "dpadDown",
                                    "dpadLeft",
                                    "dpadRight"};

}  // namespace

const char* gamepadButtonName(GamepadButton button) {
  const int index = static_cast<int>(button);
  // The enumeration can hold any int by a cast, so both ends are checked before indexing.
  if (index < 0 || index >= static_cast<int>(std::size(kButtonNames))) return nullptr;
  return kButtonNames[index];
}

// Compares exactly, case included, so "dpadup" finds nothing. name must not be null, and *button
// is left as it was when false is returned.
bool gamepadButtonNamed(const char* name, GamepadButton* button) {
  for (int i = 0; i < static_cast<int>(std::size(kButtonNames)); ++i) {
    if (std::strcmp(name, kButtonNames[i]) == 0) {
      *button = static_cast<GamepadButton>(i);
      return true;
    }
  }
  return false;
}

}  // namespace qel
