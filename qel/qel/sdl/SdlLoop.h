#pragma once

#include <functional>

#include <SDL.h>

namespace qel {

class SdlInput;
class SdlWindow;

// A game's frame loop on SDL2, on the program's one thread: each frame it
// hands the waiting events to the program's event hook and then to the
// input (SdlInput), calls update with the frame's duration, draw, swaps, and
// waits for the frame cap. Frame times come from steadyTime (Clock.h), which
// does not jump when the time of day is set.
//
//   qel::SdlWindow window({.title = "Typing"});
//   qel::SdlInput input;
//   input.setCurrentListener(&world);
//   qel::SdlLoop loop;
//   loop.frameCap = 60;
//   loop.resize = [&](int w, int h) { world.resize(w, h); };
//   loop.update = [&](double seconds) { animator.step(...); };
//   loop.draw = [&] { world.draw(); };
//   loop.run(window, input);
//
// Programs that keep their own loop use the pieces: pollEvents, then their
// own update and draw, window.swap(), waitForFrame.
class SdlLoop {
 public:
  // Frames a second at most; 0: no cap (a window with vsync is paced by the
  // display). The wait sleeps, so a capped game leaves the processor idle.
  double frameCap = 0;
  // Each may be empty. event sees every event first and returns true to
  // keep it from the input; resize gets the drawable's size in pixels
  // before the first frame and at every change, after the GL viewport was
  // set to it; update gets the seconds since the last frame (0 the first
  // time).
  std::function<bool(const SDL_Event& event)> event;
  std::function<void(int width, int height)> resize;
  std::function<void(double seconds)> update;
  std::function<void()> draw;

  // Runs frames until quit() is called or the window is closed.
  void run(SdlWindow& window, SdlInput& input);
  // Ends run after the frame under way; may be called from any hook or
  // listener.
  void quit() { running_ = false; }

  // Hands every waiting event on (the hook first, then the input); false
  // once the window was asked to close. Calls resize on a size change.
  bool pollEvents(SdlWindow& window, SdlInput& input);
  // Sleeps until the next frame is due under frameCap, and returns the
  // seconds since the previous call (0 the first time). A frame that ran
  // late starts the count again instead of rushing the frames after it.
  double waitForFrame();

 private:
  void resized(SdlWindow& window);

  bool running_ = false;
  double lastFrame_ = -1;
  double nextFrame_ = -1;
};

}  // namespace qel
