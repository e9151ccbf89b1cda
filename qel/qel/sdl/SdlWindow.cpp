/*
 * Opens a window with an OpenGL context and checks that the context is one the renderers can draw
 * with. The constructor and open both go through make, which reports failure as text; one stops
 * the program with it, the other hands it back. close undoes whatever make completed, judged by
 * started_, window_ and context_, and serves both failed openings and destruction.
 */
#include "qel/sdl/SdlWindow.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <cstdlib>

#include "qel/core/Stop.h"

namespace qel {

namespace {

constexpr int kMajor = 2, kMinor = 1;

std::string glString(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  // glGetString gives null on failure, which a std::string cannot be built from.
  return text ? text : "";
}

// major * 100 + minor of a GL_VERSION string ("4.5 (Compatibility Profile)
// Mesa 22.3.6"), 0 when it has none.
int versionNumber(const std::string& version) {
  int major = 0, minor = 0;
  // "4.5 (Compatibility Profile)" gives 405 and "2.1" gives 201, so versions compare as plain
  // integers; text that does not begin with two numbers gives 0 and is refused by make.
  if (std::sscanf(version.c_str(), "%d.%d", &major, &minor) != 2) return 0;
  return major * 100 + minor;
}

// A variable that is set but empty counts as not set.
bool noDisplayNamed() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (!x || !*x) && (!wayland || !*wayland);
}

}  // namespace

SdlWindow::SdlWindow(const SdlWindowOptions& options) {
  const std::string why = make(options);
  if (!why.empty()) stop("%s\n", why.c_str());
}

std::unique_ptr<SdlWindow> SdlWindow::open(const SdlWindowOptions& options, std::string* why) {
  std::unique_ptr<SdlWindow> window(new SdlWindow(Unopened{}));
  *why = window->make(options);
  // The destructor runs close again here, which does nothing after make has already cleaned up.
  if (!why->empty()) window.reset();
  return window;
}

SdlWindow::~SdlWindow() {
  close();
}

std::string SdlWindow::make(const SdlWindowOptions& options) {
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  const bool driverChosen = chosen && *chosen;
  // Left to itself SDL would fall back to its offscreen driver, and the game
  // would run in a window nobody sees.
  if (noDisplayNamed() && !driverChosen)
    return "Cannot open a window: no display is set (DISPLAY and WAYLAND_DISPLAY are empty; "
           "SDL_VIDEODRIVER names another video driver)";
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0)
    return std::string("Cannot open a window: SDL could not start its video (") + SDL_GetError() +
           ")";
  // Set only once SDL has started, so that close ends the subsystems exactly when this window
  // started them.
  started_ = true;
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kMajor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kMinor);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_UNDEFINED,
                             SDL_WINDOWPOS_UNDEFINED, options.width, options.height, flags);
  std::string why;
  if (!window_) {
    why = std::string("Cannot open a window: ") + SDL_GetError();
  } else if (!(context_ = SDL_GL_CreateContext(window_))) {
    why = std::string("Cannot make an OpenGL context: asked for version 2.1 or later with the "
                      "compatibility profile, which both renderers need; SDL says: ") +
          SDL_GetError();
  } else {
    glVersion_ = glString(GL_VERSION);
    const int version = versionNumber(glVersion_);
    GLint profile = 0;
    // The profile query exists from OpenGL 3.2 on; below that the mask stays 0 and the version
    // alone decides. A 2.1 context (201) passes, while a 4.5 core context (405) is refused in
    // spite of its higher version.
    if (version >= 302) glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    const bool core = profile & GL_CONTEXT_CORE_PROFILE_BIT;
    if (version < kMajor * 100 + kMinor || core)
      why = "Cannot draw: asked for an OpenGL context of version 2.1 or later with the "
            "compatibility profile, which both renderers need; the driver gave \"" +
            glVersion_ + "\"" + (core ? " (core profile)" : "");
  }
  // The message is complete by now, with SDL's error text copied into it, so the calls in close
  // cannot change it.
  if (!why.empty()) {
    close();
    return why;
  }
  // The swap interval belongs to the current context, hence after its creation. vsync_ is true
  // only when it was asked for and the driver accepted it; a refusal is not a failure to open.
  vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  return "";
}

void SdlWindow::close() {
  // The context goes before its window, and the window before the video subsystem that both depend
  // on. Clearing the members afterwards makes a second call harmless.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
  context_ = nullptr;
  window_ = nullptr;
  started_ = false;
}

void SdlWindow::swap() {
  SDL_GL_SwapWindow(window_);
}

void SdlWindow::setTitle(const std::string& title) {
  SDL_SetWindowTitle(window_, title.c_str());
}

int SdlWindow::width() const {
  int w = 0;
  SDL_GetWindowSize(window_, &w, nullptr);
  return w;
}

int SdlWindow::height() const {
  int h = 0;
  SDL_GetWindowSize(window_, nullptr, &h);
  return h;
}

int SdlWindow::drawableWidth() const {
  int w = 0;
  SDL_GL_GetDrawableSize(window_, &w, nullptr);
  return w;
}

int SdlWindow::drawableHeight() const {
  int h = 0;
  SDL_GL_GetDrawableSize(window_, nullptr, &h);
  return h;
}

}  // namespace qel
