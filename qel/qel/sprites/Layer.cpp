#include "qel/sprites/Layer.h"

#include "qel/sprites/Renderer.h"

namespace qel {

Layer::Layer() {
  type = "Layer";
}

Layer::~Layer() = default;

// Inside a world's walk the children are drawn after this returns, within the
// world's run; drawn on its own, the layer's walk is all inside this run.
void Layer::draw() {
  if (!currentRenderer) return Node::draw();
  const Renderer::Run run(*currentRenderer);
  Node::draw();
}

}  // namespace qel
