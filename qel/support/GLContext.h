#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qel {

// A headless OpenGL compatibility-profile context (EGL on Mesa's surfaceless
// platform) with a framebuffer object of a fixed size bound for drawing and
// reading. Construction makes the context current; the destructor releases it.
// Several may live side by side as long as each is made current (makeCurrent)
// before it is used again after another was. When no context can be made,
// ok() is false and error() names the step that failed; callers must treat that
// as a failure, never as a pass.
class GLContext {
 public:
  struct Rgba {
    std::uint8_t r, g, b, a;
    bool operator==(const Rgba&) const = default;
  };

  GLContext(int width, int height);
  ~GLContext();
  GLContext(const GLContext&) = delete;
  GLContext& operator=(const GLContext&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Makes the context current on the calling thread, its framebuffer bound;
  // false when it is not ok or cannot be made current.
  bool makeCurrent();
  // Leaves no context current on the calling thread (whichever was).
  void release();
  // Gives the framebuffer a new size, contents undefined, and sets the
  // viewport to all of it; the context must be current. False when the
  // size is not positive or the driver refuses it; the old size then stays.
  bool resize(int width, int height);

  // The GL_RENDERER and GL_VERSION strings, for reports.
  std::string description() const;

  // The whole framebuffer, RGBA, bottom row first (glReadPixels order).
  std::vector<std::uint8_t> readPixels() const;
  // One pixel, x from the left and y from the bottom.
  Rgba pixel(int x, int y) const;

 private:
  // Each returns the reason it failed, or nothing.
  std::string open();
  // Storage of the current size for both renderbuffers; false when the
  // framebuffer is then incomplete.
  bool allocateBuffers();
  static std::string fail(const std::string& step);

  int width_;
  int height_;
  std::string error_;
  void* display_ = nullptr;
  void* context_ = nullptr;
  unsigned framebuffer_ = 0;
  unsigned colorBuffer_ = 0;
  unsigned depthBuffer_ = 0;
};

}  // namespace qel
