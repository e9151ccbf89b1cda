#pragma once

#include <memory>
#include <string>

#include "FileWatch.h"
#include "ProgressText.h"
#include "RendererChoice.h"
#include "Viewer.h"

struct Options;

namespace qel {
class Listener;
class Player;
}  // namespace qel

// What a window binding gives the session: the input binding's current
// listener, and a request for another frame.
class WindowBinding {
 public:
  virtual ~WindowBinding() = default;
  virtual void setCurrentListener(qel::Listener* listener) = 0;
  virtual void redisplay() = 0;
};

// qelview in a window, whatever the window system: the renderer and player
// that outlive every world shown, the world loaded again (in a new Viewer)
// whenever a file that it read changes, and a world that cannot load shown
// with its reason until its files change. Make it once the window and its
// GL context exist, destroy it while that context is still current.
class WindowSession {
 public:
  WindowSession(const Options& options, qel::Player& player, WindowBinding& binding);
  ~WindowSession();

  // Tries the world in a child first, since a world that cannot load ends
  // the process that loads it; a failure is shown until the files change.
  void load();
  void resize(int width, int height);
  // Draws one frame at `now` (seconds on steadyTime), the world or its
  // failure; the caller swaps. True while more frames must come without
  // input (loading, animations).
  bool display(double now);
  // Looks at the files and streams the world's music (for a window that
  // draws only on demand); call every few hundred milliseconds. A failed
  // world is also tried again every few polls: a file that it lacks, and so
  // is not watched, may have come meanwhile.
  void poll();

 private:
  const Options& options_;
  qel::Player& player_;
  WindowBinding& binding_;
  RendererChoice renderer_;
  ProgressText text_;
  std::unique_ptr<Viewer> viewer_;
  std::string failure_;
  FileWatch watch_;
  int polls_ = 0;
  int width_ = 1;
  int height_ = 1;
};
