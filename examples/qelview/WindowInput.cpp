#include "WindowInput.h"

#include <GL/freeglut.h>

#include "Viewer.h"

void WindowInput::mouse(int button, int state, int x, int y) {
  if (button != GLUT_LEFT_BUTTON) return;
  if (state == GLUT_DOWN)
    viewer_.world().mouseDown(worldPoint(x, y));
  else
    viewer_.world().mouseUp(worldPoint(x, y));
}

void WindowInput::motion(int x, int y) {
  viewer_.world().mouseDrag(worldPoint(x, y));
}

void WindowInput::keyboard(unsigned char key) {
  viewer_.world().keyboard(key);
}

// Pixel rows run from 0 at the top to height - 1 at the bottom; the middle
// of a pixel is the point taken.
Vec2 WindowInput::worldPoint(int x, int y) const {
  return {x + 0.5, viewer_.height() - y - 0.5};
}
