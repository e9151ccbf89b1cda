#pragma once

struct Options;

// qelview in a freeglut window: OpenAL sound, the chosen renderer, the
// world loaded one piece per frame, input through the engine's GLUT binding.
// The world is loaded again, in the same window with the same renderer,
// whenever a file that it read changes; a world that cannot be loaded shows
// why in the window until its files change. Closing the window (also while
// loading), Escape and Ctrl+Q end the main loop; the world is torn down
// while its GL context still exists. Returns the exit status.
int runWindow(int& argc, char** argv, const Options& options);
