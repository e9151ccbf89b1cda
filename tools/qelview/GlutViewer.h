#pragma once

struct Options;

// qelview in a freeglut window (--glut): OpenAL sound, the chosen renderer,
// the world loaded one piece per frame (WindowSession), input through the
// engine's GLUT binding, which types printable ASCII only. Closing the
// window (also while loading), Escape and Ctrl+Q end the main loop; the
// world is torn down while its GL context still exists. Returns the exit
// status.
int runGlutWindow(int& argc, char** argv, const Options& options);
