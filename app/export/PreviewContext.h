#pragma once

#include <QString>
#include <memory>

#include "qel/sprites/RendererGL2.h"
#include "support/GLContext.h"

// The offscreen OpenGL context in which the editor draws with the engine
// (EGL without a window, beside whatever the window system uses), with the
// engine's shader renderer made in it. One serves every window: it is made
// when a preview first needs it and goes when the last holder lets it go.
// It is current only between makeCurrent and release, so nothing else in
// the program ever finds it current.
class PreviewContext {
 public:
  // The context every preview shares; never null, but check ok().
  static std::shared_ptr<PreviewContext> shared();

  PreviewContext();
  ~PreviewContext();
  PreviewContext(const PreviewContext&) = delete;
  PreviewContext& operator=(const PreviewContext&) = delete;

  // False when no context could be made; error() says why.
  bool ok() const { return gl_.ok(); }
  QString error() const { return QString::fromStdString(gl_.error()); }

  // Makes the context current; false when it is not ok or refuses. Every
  // true is followed by one release.
  bool makeCurrent() { return gl_.makeCurrent(); }
  void release() { gl_.release(); }

  // Only while current: the framebuffer drawn into and the renderer.
  qel::GLContext& gl() { return gl_; }
  qel::RendererGL2& renderer() { return renderer_; }

 private:
  qel::GLContext gl_;
  // Made in gl_ and destroyed while it is current.
  qel::RendererGL2 renderer_;
};
