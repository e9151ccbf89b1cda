#pragma once

#include "qel/sprites/Listener.h"

class Viewer;

// The listener that the GLUT binding feeds once a world is loaded: it turns
// GLUT's window events into the world's (window y runs down from the top,
// the world's up from the bottom) and passes keys on. Only the left button
// presses, drags and releases. The viewer is not owned.
class WindowInput : public qel::Listener {
 public:
  explicit WindowInput(Viewer& viewer) : viewer_(viewer) {}

  void mouse(int button, int state, int x, int y) override;
  void motion(int x, int y) override;
  void keyboard(unsigned char key) override;

 private:
  Vec2 worldPoint(int x, int y) const;

  Viewer& viewer_;
};
