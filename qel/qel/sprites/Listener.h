#pragma once

#include <set>
#include <string>

#include "qel/math/Vec2.h"
#include "qel/sprites/Gamepad.h"
#include "qel/sprites/Key.h"

namespace qel {

// The engine's input-event interface. Each operation hands the event to
// delegate when one is set and otherwise ignores it. mouseDown, mouseDrag and
// mouseUp carry a point in the coordinates of the tree's root; the others are
// raw window-system events. The delegate is not owned and must outlive its use.
//
// A listener may be destroyed while others still point at it: those that keep
// listeners they do not own (the GLUT binding's current listener, an
// animator's silenced listeners, a world's node lookup) are Watchers, told of
// every listener destroyed so that they drop it.
class Listener {
 public:
  // Registered from construction to destruction; forget runs for every
  // listener destroyed meanwhile, from that listener's destructor (the
  // object is no longer whole: compare the pointer, do not call it).
  class Watcher {
   public:
    Watcher();
    Watcher(const Watcher&);
    Watcher& operator=(const Watcher&) { return *this; }
    virtual ~Watcher();
    virtual void forget(Listener* listener) = 0;

   private:
    friend class Listener;
    Watcher* previous = nullptr;
    Watcher* next = nullptr;
  };

  Listener() = default;
  Listener(const Listener&) = default;
  Listener& operator=(const Listener&) = default;
  virtual ~Listener();

  virtual void mouse(int button, int state, int x, int y);
  virtual void motion(int x, int y);
  virtual void keyboard(unsigned char key);
  virtual void keyDown(unsigned char key);
  virtual void keyUp(unsigned char key);
  virtual void special(int key);
  // Whether the press was accepted: the delegate's answer, false without one.
  virtual bool mouseDown(const Vec2& point);
  virtual void mouseDrag(const Vec2& point);
  virtual void mouseUp(const Vec2& point);

  // What the SDL2 binding adds (the GLUT binding never calls these). Each
  // hands its event to the delegate, like the rest, so a listener that does
  // not override them is untouched.
  //
  // Text the player typed, as UTF-8: one character from a key, or a whole
  // word committed from an input method. Never empty, always well formed.
  virtual void text(const std::string& utf8);
  // A key pressed (again with repeat true while it is held) and released,
  // by its place on the keyboard.
  virtual void keyPressed(Key key, bool repeat);
  virtual void keyReleased(Key key);
  // The wheel turned: dy > 0 away from the player, dx > 0 to the right, in
  // notches (fractions from touchpads).
  virtual void wheel(double dx, double dy);
  // Gamepads are numbered by connection: a pad plugged in again gets a new
  // number. connected(pad, false) comes after its last event.
  virtual void gamepadConnected(int pad, bool connected);
  virtual void gamepadButton(int pad, GamepadButton button, bool down);
  virtual void gamepadAxis(int pad, GamepadAxis axis, double value);

  // Keys held down; kept by the input binding only.
  std::set<unsigned char> keysDown;
  // When false, a parent node passes this listener no key or mouse events.
  bool listening = true;
  Listener* delegate = nullptr;
};

}  // namespace qel
