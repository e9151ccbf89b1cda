#pragma once

#include "qel/math/Vec2.h"

namespace qel {

class World;

// Turns raw mouse events (GLUT's numbering, which the SDL2 binding gives too:
// button 0 left, state 0 down) into a World's point events: a left-button
// press becomes mouseDown, its release mouseUp and motion while it is held
// mouseDrag, each at the world point under the middle of the window pixel.
// Other buttons (the wheel among them) are dropped. The GLUT binding uses
// one for a World that is its current listener, and so does the SDL2 binding; a program that feeds a world
// from a listener of its own may use one too.
class WorldInput {
 public:
  // The world point under window pixel (x, y) of a window of the given size:
  // window rows run down from the top, the world's y up from the bottom, and
  // the window spans the world's view as its last resize set it (pixels as
  // they are before any resize).
  static Vec2 worldPoint(const World& world, int x, int y, int windowWidth, int windowHeight);

  void mouse(World& world, int button, int state, int x, int y, int windowWidth, int windowHeight);
  void motion(World& world, int x, int y, int windowWidth, int windowHeight);
  // Forgets a press, for a world that will not see its release.
  void reset() { pressed_ = false; }

 private:
  bool pressed_ = false;
};

}  // namespace qel
