// Input: each event starts the walk from the world's own matrix and colour,
// as drawing does.
#include "qel/sprites/World.h"

namespace qel {

void World::keyboard(unsigned char key) {
  composeRoot();
  Node::keyboard(key);
}

bool World::mouseDown(const Vec2& point) {
  composeRoot();
  clearTracking();
  return Node::mouseDown(point);
}

void World::mouseDrag(const Vec2& point) {
  composeRoot();
  Node::mouseDrag(point);
}

void World::mouseUp(const Vec2& point) {
  composeRoot();
  Node::mouseUp(point);
}

}  // namespace qel
