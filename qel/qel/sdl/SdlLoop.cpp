/*
 * Drives the frame loop over a window and an input. Each turn of run empties SDL's event queue,
 * waits until the frame is due, then updates, draws and swaps; waiting before the update means its
 * duration includes the sleep. The hooks may clear running_ at various points, so it is tested
 * again between update and draw.
 */
#include "qel/sdl/SdlLoop.h"

#include <GL/gl.h>
#include <time.h>

#include <cerrno>
#include <cmath>

#include "qel/math/Clock.h"
#include "qel/sdl/SdlInput.h"
#include "qel/sdl/SdlWindow.h"

namespace qel {

namespace {

void sleepUntil(double when) {
  timespec at;
  at.tv_sec = static_cast<time_t>(std::floor(when));
  at.tv_nsec = static_cast<long>((when - std::floor(when)) * 1e9);
  // The deadline is absolute, so a sleep cut short by a signal resumes with the same time and does
  // not lengthen the frame.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
  }
}

}  // namespace

void SdlLoop::run(SdlWindow& window, SdlInput& input) {
  running_ = true;
  lastFrame_ = nextFrame_ = -1;
  resized(window);
  while (running_) {
    if (!pollEvents(window, input)) break;
    const double seconds = waitForFrame();
    if (update) update(seconds);
    if (!running_) break;
    if (draw) draw();
    window.swap();
  }
  running_ = false;
}

bool SdlLoop::pollEvents(SdlWindow& window, SdlInput& input) {
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    // An event the hook keeps skips everything below, so a kept SDL_QUIT leaves the loop running.
    if (event && event(e)) continue;
    if (e.type == SDL_QUIT) open = false;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
      resized(window);
    input.handle(e, window.width(), window.height(), window.drawableWidth(),
                 window.drawableHeight());
  }
  return open;
}

double SdlLoop::waitForFrame() {
  double now = steadyTime();
  if (frameCap > 0) {
    const double period = 1 / frameCap;
    // With a cap of 50 the period is 0.02: a frame due at 1.00 but reached at 1.01 runs at once
    // and the next stays due at 1.02; reached at 1.05, the count restarts and the next is due at
    // 1.07.
    if (nextFrame_ < 0 || now - nextFrame_ > period) nextFrame_ = now;
    if (nextFrame_ > now) {
      sleepUntil(nextFrame_);
      now = steadyTime();
    }
    nextFrame_ += period;
  }
  const double seconds = lastFrame_ < 0 ? 0 : now - lastFrame_;
  lastFrame_ = now;
  return seconds;
}

void SdlLoop::resized(SdlWindow& window) {
  const int width = window.drawableWidth();
  const int height = window.drawableHeight();
  glViewport(0, 0, width, height);
  if (resize) resize(width, height);
}

}  // namespace qel
