#pragma once

namespace qel {

// A key named by its place on the keyboard, not by what it types: Key::A is
// the key left of S on every layout, so that a game's WASD stays where the
// player's hand is. The values are USB HID keyboard usage ids (the numbers
// SDL calls scancodes), so a key that has no name here still arrives as its
// number. Typed characters come through Listener::text instead.
enum class Key : int {
  Unknown = 0,
  A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num1 = 30, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9, Num0,
  Return = 40,
  Escape = 41,
  Backspace = 42,
  Tab = 43,
  Space = 44,
  Minus = 45,
  Equals = 46,
  LeftBracket = 47,
  RightBracket = 48,
  Backslash = 49,
  Semicolon = 51,
  Apostrophe = 52,
  Grave = 53,
  Comma = 54,
  Period = 55,
  Slash = 56,
  CapsLock = 57,
  F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  PrintScreen = 70,
  ScrollLock = 71,
  Pause = 72,
  Insert = 73,
  Home = 74,
  PageUp = 75,
  Delete = 76,
  End = 77,
  PageDown = 78,
  Right = 79,
  Left = 80,
  Down = 81,
  Up = 82,
  KeypadEnter = 88,
  LeftControl = 224,
  LeftShift = 225,
  LeftAlt = 226,
  LeftSuper = 227,
  RightControl = 228,
  RightShift = 229,
  RightAlt = 230,
  RightSuper = 231,
};

}  // namespace qel
