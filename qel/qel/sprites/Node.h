#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "qel/core/BoolProperty.h"
#include "qel/core/ColorProperty.h"
#include "qel/core/Mat4Property.h"
#include "qel/core/PointerVectorProperty.h"
#include "qel/core/Serializable.h"
#include "qel/math/Color.h"
#include "qel/math/Mat4.h"
#include "qel/sprites/Listener.h"

namespace qel {

class Sprite;

// A scene-graph node: a described object with a visibility flag, a matrix and
// a colour relative to its parent, and an ordered list of children (back to
// front), which is also an input listener.
//
// Ownership, kept by the operations below (change `children` and
// `loadedChildren` only through them):
// - A node owns the nodes in `children`: destroying it destroys them, first to
//   last, each before its own children. A node is in at most one list, once,
//   and its `parent` is the node whose list holds it, or null.
// - `loadedChildren` marks the children that reading created; clear()
//   destroys those and only detaches the others. It never holds a node that
//   is not in `children`.
// - addChild and addAtIndex take the node out of the list that held it (also
//   this node's own: it moves). removeChild and removeAllChildren detach
//   (`parent` becomes null) and hand the nodes to the caller, who then owns
//   them. Destroying a node that is still a child takes it out of its
//   parent's lists first. A null node stops the process.
// - `parent` and `delegate` are not owned.
//
// Walks (reading, drawing, events, removeSprite, findNodeAt, clear,
// clearTracking and destruction) keep their own stack, so trees of any depth
// are safe. A walk goes over each node's children as they were when it
// reached that node, skipping those removed meanwhile; a node added anywhere
// meanwhile takes part from the next walk on.
//
// Changing the tree from a handler, a delegate, an animation hook or a draw:
// - Adding, moving and removing nodes take effect at once.
// - deleteChild and clear may delete any node: the node whose event is
//   running, its parent layer, every node of the world. The node leaves its
//   tree at once (it is no longer visited, drawn, or found by a World's
//   findNode) and is destroyed, with its subtree, when the outermost walk
//   returns (see DeferredDeletion); deleted() tells a handler that its node
//   is waiting for that. Outside walks they destroy at once.
// - A plain `delete` cannot wait: deleting a node on the path of a walk under
//   way (the node whose operation is running or one of its ancestors) stops
//   the process. Other nodes may be deleted that way.
// - A deleted node must not be added to a tree again (that stops).
// - What pointed at a destroyed node forgets it: its parent's lists, a
//   World's lookup, an Animator's silenced listeners, the GLUT binding's
//   current listener (see Listener::Watcher). A delegate is not told: it must
//   outlive the nodes that hand it events.
// - Nodes, listeners and worlds belong to one thread at a time: making,
//   reading, walking and destroying them share the process's node memory,
//   the list of listener watchers and the destructors' loop, unguarded.
//
// An override of draw, removeSprite, findNodeAt or an event that passes the
// call on to the children does it through Node's version as its last step and
// returns that result unchanged: that call returns at once and the children
// are walked right after the override returns.
//
// Reading goes depth first, each node's children read before its readNode
// returns, down to 128 nested "children" lists; below that it goes level by
// level: a node read there has its own children read after its readNode
// returned (whenChildrenRead waits for them). The whole tree is there when
// the outermost read returns. Writing keeps its own stack in the same way,
// and indents no deeper than 16 levels.
//
// How an event reaches a node. The program hands it to the root (a World
// first composes its own matrix and colour; the GLUT binding gives a world its
// events in world coordinates). Node's mouseDown, mouseDrag, mouseUp and
// keyboard then walk the children that listen, last drawn first: for each,
// the parent composes the child's worldMatrix and worldColor and calls the
// child's own virtual operation (a Button's, an Actor's, or Node's again),
// with the point unchanged, in the root's coordinates; a node compares it
// with its worldMatrix (containsPoint). A node with a delegate hands the
// event to the delegate, in its own coordinates (toLocal), and the walk does
// not go below it. mouseDown ends at the first node that accepts, and every
// node on the way back up to the root becomes tracking; mouseDrag and mouseUp
// then go only down tracking nodes, and World::mouseDown clears the tracking
// before each press. keyboard goes to every listening node. When a child's
// operation ends in Node's version, that version hands the child's own
// children to the same walk and returns: a debugger shows NodeWalk::run
// calling each node's operation in turn, never nested calls one per level.
//
// worldMatrix and worldColor are computed by the parent just before it draws
// the node or passes it an event; the root's are set by its owner.
class Node : public Serializable, public Listener {
 public:
  Node();
  ~Node() override;
  Node(const Node&) = delete;
  // Every node of a class of the default alignment lives in NodeMemory:
  // those that reading creates are cut from its chunks.
  static void* operator new(std::size_t bytes);
  static void operator delete(void* block) noexcept;
  // A class aligned beyond the default gets a block of its own, so aligned.
  static void* operator new(std::size_t bytes, std::align_val_t alignment);
  static void operator delete(void* block, std::align_val_t alignment) noexcept;
  // The other forms of new stay as for any class: in the caller's memory,
  // and null where there is none (given back with a plain delete).
  static void* operator new(std::size_t, void* place) noexcept { return place; }
  static void operator delete(void*, void*) noexcept {}
  static void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept;
  static void operator delete(void* block, const std::nothrow_t&) noexcept;
  // Copies the description and the listener and node state (type, name,
  // property table, keysDown, listening, delegate, visible, matrix, color,
  // worldMatrix, worldColor, tracking); `parent` and the children lists stay
  // as they were, since the copy is in no list of the other's parent.
  Node& operator=(const Node& other);

  // As Serializable's, without recursing in the depth of the tree and with
  // the indent held at 16 levels.
  std::string serialize(const std::string& indent) const override;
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
  // Typed text, keys by place, the wheel and gamepads: to the delegate when
  // set, else to every listening child, last to first, as keyboard goes.
  void text(const std::string& utf8) override;
  void keyPressed(Key key, bool repeat) override;
  void keyReleased(Key key) override;
  void wheel(double dx, double dy) override;
  void gamepadConnected(int pad, bool connected) override;
  void gamepadButton(int pad, GamepadButton button, bool down) override;
  void gamepadAxis(int pad, GamepadAxis axis, double value) override;

  // The node created for a type name of description text, or null for a
  // name that no node class answers to ("" and "Node" make a plain Node).
  // The caller owns the result.
  static Node* create(const std::string& typeName);

  // Appends child, taking it from the list that held it.
  void addChild(Node* child);
  // Inserts at index clamped to 0 .. number of children (counted after t left
  // the list that held it).
  void addAtIndex(Node* t, int index);
  // The index of child, -1 when absent.
  int indexOfChild(Node* child) const;
  // Detaches child and hands it to the caller; does nothing when child is not
  // a child of this node.
  void removeChild(Node* child);
  // Detaches every child and hands them to the caller.
  void removeAllChildren();
  // removeChild, then destroys child, or, during a walk, has it destroyed
  // when the outermost walk returns.
  void deleteChild(Node* child);
  // The first direct child with the name; warns and returns null when none.
  Node* findChild(const std::string& childName);
  // Undoes reading in the whole subtree: every node's children are detached,
  // and those that reading created are destroyed (during a walk, when the
  // outermost walk returns).
  void clear();
  void clearTracking();
  // Whether deleteChild or clear deleted this node or one of its ancestors
  // during a walk that has not returned yet: the node is out of its tree
  // and about to be destroyed.
  bool deleted() const;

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
  // For a readNode override that needs the node's whole subtree: runs then
  // once the children are read, at once, or after readNode has returned
  // when the node lies deeper than reading keeps on the stack.
  void whenChildrenRead(std::function<void()> then);
  // Sets the child's world matrix and colour from this node's.
  void compose(Node& child) const;
  // point mapped through the inverse of worldMatrix.
  Vec2 toLocal(const Vec2& point) const;

 private:
  friend class NodeWalk;
  // The operations that walk the tree (see NodeWalk).
  enum class WalkOperation {
    Draw,
    RemoveSprite,
    FindNodeAt,
    Keyboard,
    MouseDown,
    MouseDrag,
    MouseUp,
    Text,
    KeyPressed,
    KeyReleased,
    Wheel,
    GamepadConnected,
    GamepadButton,
    GamepadAxis,
  };

  // Walks the listening children, last to first, composing each, until
  // visit(child) returns true; returns whether one did.
  template <class Visit>
  bool walkListeningChildren(WalkOperation operation, Visit visit);
  // The drag and release rule: only while tracking, to the delegate in local
  // coordinates or else to every listening child.
  template <class Event>
  void passTracked(const Vec2& point, WalkOperation operation, Event event);
  // The rule of the events without a point (Node_keys.cpp): to every
  // listening child, last to first.
  template <class Event>
  void passToListening(WalkOperation operation, Event event);

  // The one place where the children lists change.
  void insertChild(Node* child, int index, bool loaded);
  // Destroys a detached node now, or after the walks under way.
  static void destroy(Node* node);
  // Takes child out of both lists and clears its parent; false when it was
  // not a child.
  bool detachChild(Node* child);
  void detachAllChildren();

  // Changes whenever `children` changes, so that walks see what left.
  unsigned childrenVersion_ = 0;
  // Levels of walks under way that hold this node.
  int walksUnderWay_ = 0;
  // Waits in DeferredDeletion's list.
  bool deletePending_ = false;
  // insertions_ when the node was last put into a list: walks that began
  // earlier pass it by.
  std::uint64_t insertedAt_ = 0;
  static std::uint64_t insertions_;
};

}  // namespace qel
