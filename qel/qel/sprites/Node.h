#pragma once

#include <string>
#include <vector>

#include "qel/BoolProperty.h"
#include "qel/Color.h"
#include "qel/ColorProperty.h"
#include "qel/Mat4.h"
#include "qel/Mat4Property.h"
#include "qel/PointerVectorProperty.h"
#include "qel/Serializable.h"
#include "qel/sprites/Listener.h"

namespace qel {

class Sprite;

// A scene-graph node: a described object with a visibility flag, a matrix and
// a colour relative to its parent, and an ordered list of children (back to
// front), which is also an input listener.
//
// Ownership: a node owns the nodes in `children` and destroys them, first to
// last, when it is destroyed. Destroying a node does not take it out of its
// parent's list: detach it first (deleteChild does both). `parent` and
// `delegate` are not owned.
//
// worldMatrix and worldColor are computed by the parent just before it draws
// the node or passes it an event; the root's are set by its owner.
class Node : public Serializable, public Listener {
 public:
  Node();
  ~Node() override;
  Node(const Node&) = delete;
  // Copies the description and the listener and node state (type, name,
  // property table, keysDown, listening, delegate, visible, matrix, color,
  // parent, worldMatrix, worldColor, tracking); the children lists stay as
  // they were.
  Node& operator=(const Node& other);

  // "children" creates one node per element by its type name (elements of
  // unknown types are skipped), reads it and appends it; other keys go to
  // Serializable.
  void readEntry(const parse::Node& keyNode) override;

  // Tells the subtree that the sprite is going away.
  virtual void removeSprite(Sprite* sprite);
  // Draws the visible children, first to last (later ones on top).
  virtual void draw();
  // The front-most node under point, or null; a plain Node never returns
  // itself.
  virtual Node* findNodeAt(const Vec2& point);
  virtual bool containsPoint(const Vec2& point);
  // To the delegate when set, else to every listening child, last to first.
  void keyboard(unsigned char key) override;
  // Offered to the delegate (in local coordinates) when the point is inside,
  // else to the listening children from last to first until one accepts.
  // Accepting marks the node as tracking.
  bool mouseDown(const Vec2& point) override;
  // Ignored unless tracking; then to the delegate (local coordinates) or to
  // every listening child, last to first.
  void mouseDrag(const Vec2& point) override;
  void mouseUp(const Vec2& point) override;

  // The node created for a type name of description text, or null for a
  // name that no node class answers to ("" and "Node" make a plain Node).
  // The caller owns the result.
  static Node* create(const std::string& typeName);

  void addChild(Node* child);
  // Inserts at index clamped to 0 .. number of children. t must not be null.
  void addAtIndex(Node* t, int index);
  // The index of the first occurrence, -1 when absent.
  int indexOfChild(Node* child) const;
  // Removes every occurrence and sets child's parent to null; child is not
  // destroyed. child must not be null.
  void removeChild(Node* child);
  // Empties the list without destroying the children or touching their parent.
  void removeAllChildren();
  // removeChild, then destroys child.
  void deleteChild(Node* child);
  // The first direct child with the name; warns and returns null when none.
  Node* findChild(const std::string& childName);
  // Undoes reading: clears the subtree, empties the list and destroys the
  // children that reading created (children added by code are only detached).
  void clear();
  void clearTracking();

  const Mat4& getWorldMatrix() const { return worldMatrix; }
  const Color& getWorldColor() const { return worldColor; }

  BoolProperty visible{true};
  Mat4Property matrix;
  ColorProperty color;
  Node* parent = nullptr;
  PointerVectorProperty<Node*> children;
  Mat4 worldMatrix;
  Color worldColor{1, 1, 1, 1};
  std::vector<Node*> loadedChildren;
  bool tracking = false;

 protected:
  // Sets the child's world matrix and colour from this node's.
  void compose(Node& child) const;
  // point mapped through the inverse of worldMatrix.
  Vec2 toLocal(const Vec2& point) const;

 private:
  // Composes each listening child, last to first, and calls visit with it
  // until visit returns true; returns whether one did.
  template <class Visit>
  bool visitListeningChildren(Visit visit);
  // The drag and release rule: only while tracking, to the delegate in local
  // coordinates or else to every listening child.
  template <class Event>
  void passTracked(const Vec2& point, Event event);
};

}  // namespace qel
