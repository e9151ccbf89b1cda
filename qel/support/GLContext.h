#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qel::test {

// A headless OpenGL compatibility-profile context (EGL on Mesa's surfaceless
// platform) with a framebuffer object of a fixed size bound for drawing and
// reading. Construction makes the context current; the destructor releases it.
// At most one GLContext should be alive at a time. When no context can be made,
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

  // The GL_RENDERER and GL_VERSION strings, for reports.
  std::string description() const;

  // The whole framebuffer, RGBA, bottom row first (glReadPixels order).
  std::vector<std::uint8_t> readPixels() const;
  // One pixel, x from the left and y from the bottom.
  Rgba pixel(int x, int y) const;

 private:
  // Each returns the reason it failed, or nothing.
  std::string open();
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

}  // namespace qel::test
