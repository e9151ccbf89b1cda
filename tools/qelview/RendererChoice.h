#pragma once

#include <memory>

namespace qel {
class Renderer;
}

// The renderer a viewer draws with, RendererGL1 or RendererGL2, initialised
// and made currentRenderer for the life of this object. Make it with the GL
// context current, and destroy it before the context goes.
class RendererChoice {
 public:
  explicit RendererChoice(bool gl1);
  ~RendererChoice();
  RendererChoice(const RendererChoice&) = delete;
  RendererChoice& operator=(const RendererChoice&) = delete;

  const char* name() const { return gl1_ ? "RendererGL1" : "RendererGL2"; }

 private:
  bool gl1_;
  std::unique_ptr<qel::Renderer> renderer_;
};
