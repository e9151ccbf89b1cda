#pragma once

struct Options;

// qelview in an SDL2 window, the default: OpenAL sound, the chosen
// renderer, the world loaded one piece per frame (WindowSession), input
// through the engine's SDL2 binding, so that text typed in any script
// reaches the world's TextInput. Frames are capped at 60 a second. Closing the window
// (also while loading), Escape and Ctrl+Q end it; the world is torn down
// while its GL context still exists. Returns the exit status; without a
// display it stops with a message and status 1.
int runSdlWindow(const Options& options);
