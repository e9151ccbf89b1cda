#pragma once

#include <memory>
#include <string>

#include <SDL.h>

namespace qel {

// What a window asks for when it opens.
struct SdlWindowOptions {
  std::string title = "qel";
  // The window's size in points (pixels unless highDpi is granted).
  int width = 800;
  int height = 600;
  bool resizable = true;
  // Swap in step with the display's refresh; where the driver cannot, the
  // window opens without it (vsync() says which).
  bool vsync = true;
  // A drawable of the display's own pixel density: on a 2x screen an
  // 800 x 600 window draws into 1600 x 1200 pixels.
  bool highDpi = false;
};

// A window with an OpenGL context that both renderers can use (a
// compatibility-profile context of version 2.1 or later), current on the
// calling thread from construction to destruction. It starts SDL's video
// and game-controller parts and ends them again when destroyed, so an
// SdlInput must not outlive the window whose events it is given.
//
// Set currentRenderer (and make GL objects: textures, sounds' context is
// OpenAL's own) only after the window exists, and destroy them before it.
class SdlWindow {
 public:
  // Opens the window or stops (exit status 1) with a message naming the
  // cause: no display, or no context of the profile the renderers need
  // (saying which was asked for and what the driver has). Without DISPLAY
  // or WAYLAND_DISPLAY it opens nothing, unless SDL_VIDEODRIVER names a
  // driver (KMSDRM on a console, dummy or offscreen for tests).
  explicit SdlWindow(const SdlWindowOptions& options = {});
  // The same, but a failure gives null and the message in *why.
  static std::unique_ptr<SdlWindow> open(const SdlWindowOptions& options, std::string* why);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Shows what was drawn since the last swap.
  void swap();
  void setTitle(const std::string& title);

  // The window in points and its drawable in pixels, as they are now.
  int width() const;
  int height() const;
  int drawableWidth() const;
  int drawableHeight() const;
  // Whether swaps wait for the display's refresh.
  bool vsync() const { return vsync_; }
  // GL_VERSION of the context, for messages.
  const std::string& glVersion() const { return glVersion_; }
  SDL_Window* sdlWindow() const { return window_; }

 private:
  struct Unopened {};
  explicit SdlWindow(Unopened) {}
  // Empty when all went well, else why not; what was made is undone.
  std::string make(const SdlWindowOptions& options);
  void close();

  bool started_ = false;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool vsync_ = false;
  std::string glVersion_;
};

}  // namespace qel
