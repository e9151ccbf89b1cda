#pragma once

#include <string>

#include "ClickReactions.h"
#include "ProgressText.h"
#include "WatchedBank.h"
#include "qel/macbank/ForwardingAsynchronousBank.h"
#include "qel/sprites/Animator.h"
#include "qel/sprites/World.h"

namespace qel {
class Player;
}

// What qelview does with a world, apart from any window: it loads the world
// through an asynchronous bank, one piece per frame, drawing the progress
// meanwhile, gives the loaded world life, and draws its frames. The program
// (in a window or headless) and the frame-time benchmark share it.
//
// Once loaded, the world is wired so (each thing found by its type or name):
// - every Button reacts as ClickReactions says;
// - every Integer shows the click count, which starts from the number in the
//   first Integer's "s" (0 without one);
// - every other actor whose sprite has several frames hops at a click;
// - fonts described without metrics are measured from their sheets.
//
// Call order: a GL context current and currentRenderer set for the viewer's
// whole life (textures are made while loading and released when it is
// destroyed); construct; resize with the view's size, and again on every
// change; then each frame loadStep (until it answers true) and drawFrame.
// Input goes to world() once loaded() is true.
class Viewer {
 public:
  // worldPath: the world file, as a file-system bank finds it. player: the
  // world's player when not null (else the world's stub); not owned, it
  // must outlive the viewer. progressFont: qelview's own font sheet (see
  // ProgressText).
  Viewer(const std::string& worldPath, qel::Player* player, const std::string& progressFont);
  ~Viewer();
  Viewer(const Viewer&) = delete;
  Viewer& operator=(const Viewer&) = delete;

  // Carries out one piece of loading (the world file first, then each
  // image and sound it names) and wires the world after the last. True once
  // the world is loaded; nothing more happens then.
  bool loadStep();
  bool loaded() const { return loaded_; }

  void resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  // Steps the animations and the world's music to `now` (seconds on the
  // steady clock), clears the view and draws the world, or the progress
  // while loading.
  void drawFrame(double now);
  // Whether frames must keep coming without input: while loading, and
  // while an animation runs.
  bool busy() const;

  qel::World& world() { return world_; }
  int clicks() const { return clicks_; }
  // Every file read so far: descriptions, images and sounds.
  const std::vector<std::string>& files() const { return files_.files; }
  // The faults of the description text read so far and the images that
  // could not be read, a line each (WatchedBank).
  const std::string& report() const { return files_.report; }

 private:
  void wire();

  WatchedBank files_;
  qel::ForwardingAsynchronousBank bank_{&files_};
  qel::World world_;
  qel::Animator animator_;
  int clicks_ = 0;
  ClickReactions reactions_{world_, animator_, clicks_};
  ProgressText progress_;
  bool loaded_ = false;
  int width_ = 1;
  int height_ = 1;
};
