#pragma once

#include <map>
#include <string_view>

#include <SDL.h>

#include "qel/sprites/Listener.h"
#include "qel/sprites/WorldInput.h"

namespace qel {

// Turns SDL2's events into the engine's Listener calls. Hand it every event
// (SdlLoop does); it gives each to the listener current at that moment:
//
// - Keys: keyPressed (with repeat) and keyReleased by place; for keys that
//   type ASCII also the byte operations the GLUT binding gives, so that
//   listeners written for it keep working: keyDown and keyUp with the key's
//   own character (layout-aware, unshifted: 'a' for A, ' ' for Space),
//   keysDown kept, keyboard with the character typed (shifted: 'A'), and
//   keyboard(8, 9, 13, 27, 127) for Backspace, Tab, Return, Escape, Delete,
//   and Ctrl+A .. Ctrl+Z as 1 .. 26; special with GLUT's codes for the
//   arrows, F1-F12, Page Up/Down, Home, End and Insert.
// - Typed text: text with the UTF-8 of SDL's text input events (an input
//   method's composition arrives when it is committed). Text that is not
//   well formed UTF-8 is dropped with one warning.
// - Mouse: mouse(button, state, x, y) with GLUT's numbering (0 left,
//   1 middle, 2 right; state 0 down, 1 up) and motion while a button is
//   held, in the drawable's pixels (under high DPI, not the window's
//   points), origin top left; wheel. A World current gets mouseDown,
//   mouseDrag and mouseUp in its own coordinates instead, as the GLUT binding
//   gives them (WorldInput).
// - Gamepads: opened when plugged in (and those there at the start), closed
//   when unplugged; gamepadConnected, gamepadButton and gamepadAxis, each
//   pad numbered by SDL's instance id, new at each connection.
//
// A handler may change the current listener, or destroy it, while its event
// runs; a listener destroyed while current leaves none current, and events
// while none is current are dropped (window and gamepad bookkeeping still
// happen). Needs SDL's video and game-controller parts initialised
// (SdlWindow does) for the life of the object.
class SdlInput : public Listener::Watcher {
 public:
  SdlInput();
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Not owned; may be null.
  void setCurrentListener(Listener* listener);
  Listener* currentListener() const { return current_; }

  // Hands one event on. windowSize and drawableSize are the window's size in
  // points and its drawable's in pixels (they differ under high DPI); the
  // mouse is mapped from one to the other.
  void handle(const SDL_Event& event, int windowWidth, int windowHeight, int drawableWidth,
              int drawableHeight);

  // The gamepads open now.
  int gamepadCount() const { return static_cast<int>(pads_.size()); }

  void forget(Listener* listener) override;

 private:
  void key(const SDL_KeyboardEvent& event);
  void typed(std::string_view utf8);
  void mouseButton(const SDL_MouseButtonEvent& event, int x, int y, int width, int height);
  void mouseMotion(int x, int y, int width, int height);
  void padAdded(int deviceIndex);
  void padRemoved(SDL_JoystickID id);

  Listener* current_ = nullptr;
  WorldInput worldInput_;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  bool warnedAboutText_ = false;
};

}  // namespace qel
