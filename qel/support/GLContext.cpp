/*
 * Opens an OpenGL context that has no window and no surface, and draws into a framebuffer object
 * instead. The constructor runs open() once and keeps the text it returns; an empty text is what
 * ok() tests, and the methods that resize or read back check it before touching GL. The colour and
 * depth-stencil renderbuffers keep their names for the object's life, so resize() only gives them
 * new storage. GL calls act on whichever context is current, so makeCurrent() has to come first
 * after another context was used.
 */
#include "support/GLContext.h"

#define GL_GLEXT_PROTOTYPES
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <string>

namespace qel {

namespace {

std::string eglErrorText() {
  char text[32];
  std::snprintf(text, sizeof text, "EGL error 0x%04x", static_cast<unsigned>(eglGetError()));
  return text;
}

}  // namespace

GLContext::GLContext(int width, int height) : width_(width), height_(height) {
  error_ = open();
}

std::string GLContext::open() {
  // The function belongs to an EGL extension, so it is looked up at run time.
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) return fail("eglGetPlatformDisplayEXT is not available");
  EGLDisplay display =
      getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY) return fail("no surfaceless EGL display");
  // Stored before the later steps, so that the destructor can clean up after an open() that stops
  // halfway.
  display_ = display;
  EGLint major = 0, minor = 0;
  if (!eglInitialize(display, &major, &minor)) return fail("eglInitialize");
  // EGL creates contexts for the API bound on the thread, which is OpenGL ES until this call.
  if (!eglBindAPI(EGL_OPENGL_API)) return fail("eglBindAPI(EGL_OPENGL_API)");

  const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE,
                                     EGL_PBUFFER_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configs = 0;
  // EGL reports success even when no config matches, so the count is tested as well.
  if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs < 1)
    return fail("no EGL config with OpenGL");

  // Both renderers use fixed-function state, so only a compatibility profile will do.
  const EGLint contextAttributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                      EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT) return fail("eglCreateContext (compatibility profile)");
  context_ = context;
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
    return fail("eglMakeCurrent without a surface");

  // Past this the driver only says the framebuffer is incomplete.
  GLint largest = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
  if (width_ > largest || height_ > largest) {
    // Built without fail(), because no EGL call went wrong and its error code would tell nothing.
    return "headless GL context: " + std::to_string(width_) + " x " + std::to_string(height_) +
           " pixels is larger than this OpenGL draws (" + std::to_string(largest) +
           " pixels a side)";
  }
  glGenFramebuffers(1, &framebuffer_);
  // allocateBuffers() attaches to the framebuffer bound at the time, so this must come first.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glGenRenderbuffers(1, &colorBuffer_);
  glGenRenderbuffers(1, &depthBuffer_);
  if (!allocateBuffers()) return fail("framebuffer object incomplete");
  glViewport(0, 0, width_, height_);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  return {};
}

GLContext::~GLContext() {
  if (framebuffer_) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &depthBuffer_);
    glDeleteRenderbuffers(1, &colorBuffer_);
    glDeleteFramebuffers(1, &framebuffer_);
  }
  // The display is not terminated: contexts opened the same way share it and would be lost with
  // it.
  if (display_) {
    // A context that is still current is only marked for deletion, so it is released first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display_, context_);
  }
}

bool GLContext::allocateBuffers() {
  glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            depthBuffer_);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool GLContext::makeCurrent() {
  if (!ok()) return false;
  if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) return false;
  // The binding is part of the context's state; setting it again undoes any other binding made
  // meanwhile.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return true;
}

void GLContext::release() {
  if (display_) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

bool GLContext::resize(int width, int height) {
  if (!ok() || width <= 0 || height <= 0) return false;
  GLint largest = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
  if (width > largest || height > largest) return false;
  // The same size keeps the storage and its contents; only the viewport is set again.
  if (width == width_ && height == height_) {
    glViewport(0, 0, width_, height_);
    return true;
  }
  const int oldWidth = width_, oldHeight = height_;
  width_ = width;
  height_ = height;
  if (!allocateBuffers()) {
    width_ = oldWidth;
    height_ = oldHeight;
    // The failed attempt has already replaced the storage, so the old size is allocated anew and
    // the picture is lost.
    allocateBuffers();
    return false;
  }
  glViewport(0, 0, width_, height_);
  return true;
}

// Reading the EGL error also clears it, so this must directly follow the failing call. For a step
// that is not an EGL call, such as the framebuffer check, the code can be 0x3000, which means
// success.
std::string GLContext::fail(const std::string& step) {
  return "headless GL context: " + step + " failed (" + eglErrorText() + ")";
}

std::string GLContext::description() const {
  if (!ok()) return error_;
  auto text = [](GLenum name) {
    // glGetString returns null on an error, and a std::string must not be built from null.
    auto s = reinterpret_cast<const char*>(glGetString(name));
    return std::string(s ? s : "?");
  };
  return text(GL_RENDERER) + ", " + text(GL_VERSION);
}

std::vector<std::uint8_t> GLContext::readPixels() const {
  // Sized before the check, so a failed context gives a full-sized picture of zeros: 4 x 2 pixels
  // make 32 bytes.
  std::vector<std::uint8_t> pixels(static_cast<size_t>(width_) * height_ * 4);
  if (!ok()) return pixels;
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

GLContext::Rgba GLContext::pixel(int x, int y) const {
  Rgba p{};
  if (!ok()) return p;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p);
  return p;
}

}  // namespace qel
