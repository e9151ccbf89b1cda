/*
 * Routes each GLUT event to currentListener, with a World's mouse events going through the one
 * shared worldInput, which is reset when setCurrentListener runs or the current listener is
 * destroyed. Handlers may switch or destroy the listener, so the callbacks read the global again
 * after a handler returns instead of relying on an earlier copy.
 */
#include "qel/sprites/GlutInput.h"

#include "qel/sprites/Glut.h"
#include "qel/sprites/Listener.h"
#include "qel/sprites/World.h"
#include "qel/sprites/WorldInput.h"

namespace qel {

Listener* currentListener = nullptr;

namespace {

WorldInput worldInput;

// A destroyed listener stops being current, so that the next event is
// dropped instead of reaching freed memory.
class CurrentListenerWatcher : public Listener::Watcher {
  void forget(Listener* listener) override {
    // Called for every listener destroyed, so the loss of any other one must leave the input state
    // alone.
    if (currentListener != listener) return;
    currentListener = nullptr;
    worldInput.reset();
  }
} currentListenerWatcher;

}  // namespace

void setCurrentListener(Listener* listener) {
  currentListener = listener;
  worldInput.reset();
}

void registerCallbacks() {
  Glut& glut = Glut::current();
  glut.motionFunc(motionCallback);
  glut.mouseFunc(mouseCallback);
  glut.keyboardFunc(keyboardCallback);
  glut.keyboardUpFunc(keyboardUpCallback);
  glut.specialFunc(specialCallback);
}

void mouseCallback(int button, int state, int x, int y) {
  Glut& glut = Glut::current();
  // With no current listener the cast gives null as well, so both branches are skipped and only
  // the redisplay remains.
  if (auto* world = dynamic_cast<World*>(currentListener))
    worldInput.mouse(*world, button, state, x, y, glut.windowWidth(), glut.windowHeight());
  else if (currentListener)
    currentListener->mouse(button, state, x, y);
  glut.postRedisplay();
}

void motionCallback(int x, int y) {
  Glut& glut = Glut::current();
  if (auto* world = dynamic_cast<World*>(currentListener))
    worldInput.motion(*world, x, y, glut.windowWidth(), glut.windowHeight());
  else if (currentListener)
    currentListener->motion(x, y);
  glut.postRedisplay();
}

void keyboardCallback(unsigned char key, int, int) {
  Listener* pressedOn = currentListener;
  if (pressedOn && !pressedOn->keysDown.count(key)) {
    pressedOn->keyDown(key);
    // keyDown may have switched listeners: the new one takes the key's record
    // and its first keyboard.
    if (currentListener) currentListener->keysDown.insert(key);
  }
  // Read anew instead of using pressedOn, which keyDown may have replaced or destroyed.
  if (currentListener) currentListener->keyboard(key);
  Glut::current().postRedisplay();
}

void keyboardUpCallback(unsigned char key, int, int) {
  if (currentListener) {
    // Erased before keyUp runs, because that handler may destroy the listener and its set with it.
    currentListener->keysDown.erase(key);
    currentListener->keyUp(key);
  }
  Glut::current().postRedisplay();
}

void specialCallback(int key, int, int) {
  if (currentListener) currentListener->special(key);
  Glut::current().postRedisplay();
}

}  // namespace qel
