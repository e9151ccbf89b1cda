#pragma once

#include <map>
#include <memory>
#include <string>

#include "qel/core/DoubleProperty.h"
#include "qel/core/IntProperty.h"
#include "qel/core/StringProperty.h"
#include "qel/core/Vec2Property.h"
#include "qel/sprites/Node.h"
#include "qel/sprites/Polygon.h"

namespace qel {

class Mesh;
class Sprite;

// A node that shows one frame of a sprite at `position`, scaled by `k`, and
// is hit inside its outline. Its type is "Actor"; it adds the keys
// "position", "k", "frame" and "spriteName" after Node's.
//
// The sprite and the mesh are not owned: a World links `sprite` by
// "spriteName" after it has read the whole file, and the sprite must outlive
// the actor's draws (a World tells its actors through removeSprite before a
// sprite goes). An actor draws neither its children nor, in findNodeAt,
// looks at them.
class Actor : public Node {
 public:
  Actor();
  explicit Actor(Sprite* sprite);
  ~Actor() override;

  // Node's reading; a "spriteName" entry is also recorded in spriteNames for
  // the World that reads the actor.
  void readEntry(const parse::Node& keyNode) override;

  // Forgets sprite when it is the one going away; passes the call on to the
  // children either way.
  void removeSprite(Sprite* sprite) override;
  // Draws the current frame (the mesh untextured in worldColor without a
  // sprite) through currentRenderer, which must be set; with drawOutlines,
  // strokes the outline over it.
  void draw() override;
  // This actor when it is visible and contains point, else null.
  Node* findNodeAt(const Vec2& point) override;
  // Whether the outline contains point (root coordinates).
  bool containsPoint(const Vec2& point) override;

  // The hit outline in root coordinates, linesDrawType: the actor's own polygon
  // when it has vertices, else the sprite's polygon, else the frame rectangle, scaled by k and
  // moved to position (and centred with the sprite's `center`); empty with
  // neither a polygon nor a sprite.
  virtual Polygon outline();

  Sprite* sprite = nullptr;
  // Null draws the renderer's unit square.
  Mesh* mesh = nullptr;
  double& x;
  double& y;
  DoubleProperty k{1.0};
  IntProperty frame;
  Vec2Property position;
  // The actor's own hit outline in unscaled frame units, or null (the same as
  // an empty one): held apart, so that the many actors that take their
  // sprite's outline carry no polygon node of their own.
  std::unique_ptr<Polygon> polygon;
  StringProperty spriteName;
};

// Actor -> "spriteName" of every actor read since the reading World began;
// the World links them after reading. An actor leaves it when destroyed.
extern std::map<Actor*, std::string> spriteNames;

// Actors and texts stroke their outlines after drawing while this is set.
extern bool drawOutlines;

}  // namespace qel
