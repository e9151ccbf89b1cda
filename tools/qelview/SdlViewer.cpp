/*
 * Builds the window, input, sound and session as locals, then lets the SDL loop drive the session
 * through callbacks. Each turn may poll the files and draws a frame; resizes are passed on as they
 * come. The callbacks hold references to these locals, so the loop must end before the function
 * returns.
 */
#include "SdlViewer.h"

#include <string>

#include "Options.h"
#include "WindowSession.h"
#include "qel/audio/OpenALPlayer.h"
#include "qel/math/Clock.h"
#include "qel/sdl/SdlInput.h"
#include "qel/sdl/SdlLoop.h"
#include "qel/sdl/SdlWindow.h"

namespace {

// How often the files are looked at, in seconds.
constexpr double kWatchSeconds = 0.4;

// Every frame is drawn, so a request for one has nothing to do.
class SdlBinding : public WindowBinding {
 public:
  explicit SdlBinding(qel::SdlInput& input) : input_(input) {}
  void setCurrentListener(qel::Listener* listener) override { input_.setCurrentListener(listener); }
  void redisplay() override {}

 private:
  qel::SdlInput& input_;
};

bool quits(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN) return false;
  const SDL_Keycode key = event.key.keysym.sym;
  return key == SDLK_ESCAPE || (key == SDLK_q && (event.key.keysym.mod & KMOD_CTRL));
}

}  // namespace

int runSdlWindow(const Options& options) {
  // The order of these locals matters: they are destroyed in reverse, so the session goes before
  // the player, binding, input and window it depends on.
  qel::SdlWindow window(
      {.title = "qelview " + options.world, .width = options.width, .height = options.height});
  qel::SdlInput input;
  SdlBinding binding(input);
  qel::OpenALPlayer player;
  WindowSession session(options, player, binding);
  session.load();

  qel::SdlLoop loop;
  loop.frameCap = 60;
  loop.event = [&](const SDL_Event& event) {
    if (!quits(event)) return false;
    loop.quit();
    return true;
  };
  loop.resize = [&](int width, int height) { session.resize(width, height); };
  double lastPoll = qel::steadyTime();
  loop.update = [&](double) {
    const double now = qel::steadyTime();
    if (now - lastPoll >= kWatchSeconds) {
      // Counted from now, not from the time the poll was due, so a long frame is followed by one
      // poll and not a burst. At 60 frames a second a poll comes about every 24 frames.
      lastPoll = now;
      session.poll();
    }
  };
  loop.draw = [&] { session.display(qel::steadyTime()); };
  loop.run(window, input);
  return 0;
}
