#pragma once

struct Options;

// qelview --snapshot: loads the world on a headless GL context (no display,
// no audio device: sounds go to a silent player), drawing the progress
// between the pieces as a window would, then draws options.frames frames,
// prints their median time when there are several, and writes the last one
// to options.snapshot. Returns the exit status.
int runSnapshot(const Options& options);
