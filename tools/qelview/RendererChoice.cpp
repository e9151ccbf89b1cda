/*
 * Owns the renderer behind the global currentRenderer.
 */
#include "RendererChoice.h"

#include "qel/sprites/RendererGL1.h"
#include "qel/sprites/RendererGL2.h"

RendererChoice::RendererChoice(bool gl1) : gl1_(gl1) {
  if (gl1)
    renderer_ = std::make_unique<qel::RendererGL1>();
  else
    renderer_ = std::make_unique<qel::RendererGL2>();
  renderer_->init();
  qel::currentRenderer = renderer_.get();
}

RendererChoice::~RendererChoice() {
  // This runs before the member renderer_ is destroyed, so the global does not outlive what it
  // points to.
  qel::currentRenderer = nullptr;
}
