#pragma once

namespace qel {

class Listener;

// Feeds GLUT's input to the engine's listeners. Call registerCallbacks once
// after the GLUT window is made, then setCurrentListener whenever input
// should go elsewhere. Each callback hands its event to the listener current
// at that moment and then asks GLUT for a redisplay. The binding keeps the
// current listener's keysDown, so a key that GLUT repeats while it is held
// gives one keyDown and a keyboard per repeat. Events that come while no
// listener is current are dropped; a listener destroyed while it is current
// leaves none current. A handler may change the current listener, or destroy
// it, while its event runs. The display, reshape and idle callbacks
// stay the program's.
//
// A World made current takes the window's mouse in its own coordinates: the
// binding calls its mouseDown, mouseDrag and mouseUp through a WorldInput
// (left button only; y up; the window spanning the view of the world's last
// resize) instead of mouse and motion. Every other listener gets the raw
// events.
//
// Keys: GLUT hands over one byte per typed character, passed on as it is.
// ASCII keys give their code; on X11, freeglut gives a Latin-1 letter its
// Latin-1 code (é as 0xE9, which a Font takes as U+00E9); a character beyond
// Latin-1 (€, Cyrillic, CJK, emoji) gives no keyboard event at all, and no
// UTF-8 sequence ever comes through. Keys without a character (arrows,
// function keys) come to special with GLUT's GLUT_KEY_ codes.

// Not owned; null until set.
extern Listener* currentListener;

void setCurrentListener(Listener* listener);

// Registers, in this order, the motion, mouse, keyboard, keyboard-up and
// special callbacks below.
void registerCallbacks();

// The callbacks as GLUT calls them; window coordinates pass on unchanged
// (origin top left, y down), except to a World.
void mouseCallback(int button, int state, int x, int y);
void motionCallback(int x, int y);
void keyboardCallback(unsigned char key, int x, int y);
void keyboardUpCallback(unsigned char key, int x, int y);
void specialCallback(int key, int x, int y);

}  // namespace qel
