#include "qel/sprites/Listener.h"

namespace qel {

void Listener::mouse(int button, int state, int x, int y) {
  if (delegate) delegate->mouse(button, state, x, y);
}

void Listener::motion(int x, int y) {
  if (delegate) delegate->motion(x, y);
}

void Listener::keyboard(unsigned char key) {
  if (delegate) delegate->keyboard(key);
}

void Listener::keyDown(unsigned char key) {
  if (delegate) delegate->keyDown(key);
}

void Listener::keyUp(unsigned char key) {
  if (delegate) delegate->keyUp(key);
}

void Listener::special(int key) {
  if (delegate) delegate->special(key);
}

bool Listener::mouseDown(const Vec2& point) {
  return delegate && delegate->mouseDown(point);
}

void Listener::mouseDrag(const Vec2& point) {
  if (delegate) delegate->mouseDrag(point);
}

void Listener::mouseUp(const Vec2& point) {
  if (delegate) delegate->mouseUp(point);
}

}  // namespace qel
