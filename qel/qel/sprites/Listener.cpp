/*
 * Passes each input event on to the delegate, and tells the registered watchers when a listener is
 * destroyed. Watchers link themselves into one process-wide list as they are constructed and
 * unlink as they are destroyed, while a listener's destructor walks that list and calls forget on
 * each. The list has no lock.
 */
#include "qel/sprites/Listener.h"

namespace qel {

namespace {

// A list threaded through the watchers, so that it needs no destructor of
// its own: listeners may be destroyed as the program ends.
Listener::Watcher* firstWatcher = nullptr;

}  // namespace

// New watchers go in at the head, so the latest one is told first.
Listener::Watcher::Watcher() : next(firstWatcher) {
  if (next) next->previous = this;
  firstWatcher = this;
}

// A copy registers itself as a new watcher; copying the links instead would leave its neighbours
// pointing only at the original.
Listener::Watcher::Watcher(const Watcher&) : Watcher() {}

// The head has no previous, so removing it moves firstWatcher on instead.
Listener::Watcher::~Watcher() {
  (previous ? previous->next : firstWatcher) = next;
  if (next) next->previous = previous;
}

Listener::~Listener() {
  // The next link is read after forget returns, so forget must not destroy the watcher it runs on.
  for (Watcher* watcher = firstWatcher; watcher; watcher = watcher->next) watcher->forget(this);
}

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

void Listener::text(const std::string& utf8) {
  if (delegate) delegate->text(utf8);
}

void Listener::keyPressed(Key key, bool repeat) {
  if (delegate) delegate->keyPressed(key, repeat);
}

void Listener::keyReleased(Key key) {
  if (delegate) delegate->keyReleased(key);
}

void Listener::wheel(double dx, double dy) {
  if (delegate) delegate->wheel(dx, dy);
}

void Listener::gamepadConnected(int pad, bool connected) {
  if (delegate) delegate->gamepadConnected(pad, connected);
}

void Listener::gamepadButton(int pad, GamepadButton button, bool down) {
  if (delegate) delegate->gamepadButton(pad, button, down);
}

void Listener::gamepadAxis(int pad, GamepadAxis axis, double value) {
  if (delegate) delegate->gamepadAxis(pad, axis, value);
}

}  // namespace qel
