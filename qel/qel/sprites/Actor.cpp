/*
 * Draws a sprite frame and tests points against an outline built afresh at each call from the
 * polygon, sprite, position and scale. Drawing and hit testing both apply worldMatrix last, so
 * they follow the node's place in the scene. Sprite names read from a file are gathered in
 * spriteNames for later linking.
 */
#include "qel/sprites/Actor.h"

#include "qel/core/Stop.h"
#include "qel/math/MatrixMath.h"
#include "qel/parse/Node.h"
#include "qel/sprites/Renderer.h"
#include "qel/sprites/Sprite.h"

namespace qel {

std::map<Actor*, std::string> spriteNames;
bool drawOutlines = false;

// x and y are references into position, so changing either moves the actor.
Actor::Actor() : x(position.x), y(position.y) {
  type = "Actor";
  addProperty("position", position);
  addProperty("k", k);
  addProperty("frame", frame);
  addProperty("spriteName", spriteName);
}

Actor::Actor(Sprite* sprite) : Actor() {
  this->sprite = sprite;
}

// The map must not keep a pointer to a destroyed actor for the next reading.
Actor::~Actor() {
  spriteNames.erase(this);
}

void Actor::readEntry(const parse::Node& keyNode) {
  Node::readEntry(keyNode);
  if (keyNode.stringValue() == "spriteName") spriteNames[this] = keyNode.valueNode()->stringValue();
}

void Actor::removeSprite(Sprite* gone) {
  if (sprite == gone) sprite = nullptr;
  Node::removeSprite(gone);
}

void Actor::draw() {
  require(currentRenderer != nullptr, "Actor %s drawing with no renderer.\n", name.c_str());
  Mat4 model = worldMatrix;
  Mat3 texture;
  if (sprite) {
    model = model * sprite->frameMatrix(position.x, position.y, k);
    texture = sprite->frameTexMatrix(frame);
  }
  currentRenderer->draw(mesh, model, texture, worldColor, sprite);
  if (drawOutlines) outline().draw();
}

Node* Actor::findNodeAt(const Vec2& point) {
  return visible && containsPoint(point) ? this : nullptr;
}

bool Actor::containsPoint(const Vec2& point) {
  return outline().containsPoint(point);
}

Polygon Actor::outline() {
  Polygon shape;
  // The actor's own polygon wins over the sprite's and is not shifted by the sprite's centring
  // below.
  if (polygon && !polygon->isEmpty()) {
    shape = *polygon * k + position;
  } else if (sprite) {
    // Not the whole-number frame size that drawing uses: the two differ when
    // the sheet does not divide evenly.
    const double w = sprite->width * k / sprite->numberOfColumns;
    const double h = sprite->height * k / sprite->numberOfRows;
    if (sprite->polygon.isEmpty())
      shape.setVertices({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
    else
      shape = sprite->polygon * k + position;
    // Half a frame, even when the shape is the sprite's polygon: a 64 x 32 frame at k 2 shifts by
    // (64, 32), putting a plain rectangle's middle at position.
    if (sprite->center) shape -= Vec2{w / 2, h / 2};
  }
  shape.drawType = Polygon::linesDrawType;
  return worldMatrix * shape;
}

}  // namespace qel
