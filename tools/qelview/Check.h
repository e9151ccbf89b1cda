#pragma once

struct Options;

// qelview --check: reads the world as the viewer does, without a window,
// OpenGL or sound (images are decoded but not uploaded; with
// options.checkLoads not even decoded), printing every finding of its
// description files on standard error. Returns the exit status: 1 when
// there was a finding, an image named that is not there or music that
// cannot be played (unless options.checkLoads), 0 otherwise. A world
// that cannot be loaded stops the process with the engine's message and
// status 1.
int runCheck(const Options& options);
