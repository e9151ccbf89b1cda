#pragma once

struct Options;

// qelview in a freeglut window: OpenAL sound, the chosen renderer, the
// world loaded one piece per frame, input through the engine's GLUT binding.
// Closing the window, also while loading, ends the main loop; the world is
// torn down while its GL context still exists. Returns the exit status.
int runWindow(int& argc, char** argv, const Options& options);
