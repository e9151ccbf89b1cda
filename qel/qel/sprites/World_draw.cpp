// Projection and drawing: the world starts its tree from its own matrix and
// colour, whatever a parent says.
#include "qel/core/Stop.h"
#include "qel/sprites/DeferredDeletion.h"
#include "qel/sprites/Renderer.h"
#include "qel/sprites/World.h"

namespace qel {

void World::composeRoot() {
  worldMatrix = matrix;
  worldColor = color;
}

void World::resize(int width, int height) {
  if (!currentRenderer) stop("Attempt to resize with no renderer world: %s\n", name.c_str());
  Mat4 projection;
  projection[0] = 2.0 / width;
  projection[5] = 2.0 / height;
  projection[12] = -1;
  projection[13] = -1;
  currentRenderer->projection = projection;
  viewWidth = width;
  viewHeight = height;
}

void World::draw() {
  if (!currentRenderer) stop("Attempt to draw with no renderer world: %s\n", name.c_str());
  // What a draw deletes is destroyed only after the whole tree was drawn.
  DeferredDeletion holdBack;
  composeRoot();
  // One run for the frame, so that the renderer may draw its sprites together.
  const Renderer::Run run(*currentRenderer);
  Node::draw();
}

}  // namespace qel
