#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "qel/math/MatrixBuilders.h"
#include "qel/sprites/Node.h"
#include "qel/sprites/Polygon.h"

namespace qel {
namespace {

// Notes every event it gets, prefixed with its tag, in one shared log.
class LoggingListener : public Listener {
 public:
  LoggingListener(std::vector<std::string>* log, std::string tag, bool accepts = true)
      : log(log), tag(std::move(tag)), accepts(accepts) {}

  void keyboard(unsigned char key) override { note("key " + std::string(1, key)); }
  bool mouseDown(const Vec2& p) override {
    note("down " + at(p));
    return accepts;
  }
  void mouseDrag(const Vec2& p) override { note("drag " + at(p)); }
  void mouseUp(const Vec2& p) override { note("up " + at(p)); }

  std::vector<std::string>* log;
  std::string tag;
  bool accepts;

 private:
  static std::string at(const Vec2& p) {
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
  }
  void note(const std::string& event) { log->push_back(tag + " " + event); }
};

// Notes each draw with the world colour's red it was given.
class DrawLoggingNode : public Node {
 public:
  DrawLoggingNode(std::vector<std::string>* log, std::string tag) : log(log), tag(std::move(tag)) {}
  void draw() override {
    log->push_back(tag + " " + std::to_string(worldColor.r));
    Node::draw();
  }
  std::vector<std::string>* log;
  std::string tag;
};

std::vector<std::string> names(const Node& node) {
  std::vector<std::string> result;
  for (const Node* child : node.children) result.push_back(child->name);
  return result;
}

Node* named(const std::string& name) {
  Node* node = new Node;
  node->name = name;
  return node;
}

TEST(NodeTest, ReadingCreatesChildrenByTypeName) {
  Node root;
  root.addChild(named("kept"));
  root.deserialize(
      "{ \"children\" : [ { \"type\" : \"Sprite\", \"name\" : \"s\" },"
      " { \"type\" : \"Node\", \"name\" : \"a\", \"visible\" : 0,"
      "   \"children\" : [ { \"name\" : \"inner\" } ] },"
      " { \"name\" : \"b\", \"color\" : [ 1, 0.5, 0.25, 1 ] },"
      " { \"type\" : \"Polygon\", \"name\" : \"p\", \"vertices\" : [[0, 0], [1, 0], [1, 1]] } ] }");
  EXPECT_EQ(names(root), (std::vector<std::string>{"kept", "a", "b", "p"}));
  EXPECT_EQ(root.loadedChildren.size(), 3u);
  Node* a = root.findChild("a");
  EXPECT_FALSE(a->visible);
  EXPECT_EQ(a->parent, &root);
  EXPECT_EQ(names(*a), (std::vector<std::string>{"inner"}));
  EXPECT_EQ(root.findChild("b")->color.g, 0.5);
  auto* polygon = dynamic_cast<Polygon*>(root.findChild("p"));
  ASSERT_NE(polygon, nullptr);
  EXPECT_EQ(polygon->size(), 3);

  // Written back and read again, the tree comes out the same.
  Node copy;
  copy.deserialize(root.serialize(""));
  EXPECT_EQ(copy.serialize(""), root.serialize(""));
  EXPECT_NE(dynamic_cast<Polygon*>(copy.findChild("p")), nullptr);
}

TEST(NodeTest, FactoryKnowsOnlyTheExistingNodeClasses) {
  for (const char* typeName : {"", "Node", "Polygon"}) {
    std::unique_ptr<Node> node(Node::create(typeName));
    ASSERT_NE(node, nullptr) << typeName;
    EXPECT_EQ(node->type, std::string(*typeName ? typeName : "Node"));
  }
  for (const char* typeName : {"Sprite", "node", "Texture2D"})
    EXPECT_EQ(Node::create(typeName), nullptr) << typeName;
}

// Nodes come from every form of new a game may use: aligned beyond the
// default for members that need it (SIMD data), in the game's own memory,
// and without an exception.
TEST(NodeTest, EveryFormOfNewGivesANode) {
  struct alignas(64) Wide : Node {
    float lanes[16] = {};
  };
  std::vector<std::unique_ptr<Wide>> made;
  for (int n = 0; n < 8; ++n) made.push_back(std::make_unique<Wide>());
  for (const auto& wide : made) {
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide.get()) % 64, 0u);
    wide->lanes[15] = 1;
  }

  alignas(Node) unsigned char place[sizeof(Node)];
  Node* placed = new (place) Node();
  EXPECT_EQ(static_cast<void*>(placed), place);
  placed->name = "placed";
  placed->~Node();

  const std::unique_ptr<Node> unthrown(new (std::nothrow) Node());
  ASSERT_NE(unthrown, nullptr);
  EXPECT_EQ(unthrown->type, "Node");
}

TEST(NodeTest, AddAtIndexClampsTheIndex) {
  // clang-format off
  struct Case {
    int index;
    std::vector<std::string> order;
  } cases[] = {
    {-5, {"t", "0", "1", "2"}},
    {10, {"0", "1", "2", "t"}},
    {1,  {"0", "t", "1", "2"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    Node root;
    for (const char* n : {"0", "1", "2"}) root.addChild(named(n));
    Node* t = named("t");
    root.addAtIndex(t, c.index);
    EXPECT_EQ(names(root), c.order) << c.index;
    EXPECT_EQ(t->parent, &root);
  }
}

TEST(NodeTest, RemoveChildAndRemoveAllChildrenDetach) {
  Node root;
  Node child, other;
  root.addChild(&child);
  root.addChild(&other);
  EXPECT_EQ(root.indexOfChild(&other), 1);
  root.removeChild(&child);
  EXPECT_EQ(root.children.size(), 1u);
  EXPECT_EQ(root.indexOfChild(&child), -1);
  EXPECT_EQ(child.parent, nullptr);
  root.removeAllChildren();
  EXPECT_TRUE(root.children.empty());
  EXPECT_EQ(other.parent, nullptr);
}

TEST(NodeTest, DrawComposesMatricesAndColorsAndSkipsInvisibleChildren) {
  std::vector<std::string> log;
  Node root;
  root.worldColor = Color(0.5, 1, 1, 1);
  DrawLoggingNode back(&log, "back"), hidden(&log, "hidden"), front(&log, "front"),
      inner(&log, "inner");
  back.color = Color(0.5, 1, 1, 1);
  hidden.visible = false;
  hidden.addChild(&inner);
  front.matrix = translation({10, 20, 0});
  front.color = Color(0.5, 0.5, 1, 0.5);
  inner.visible = true;
  DrawLoggingNode grandchild(&log, "grandchild");
  grandchild.matrix = scaling({2, 2, 1});
  grandchild.color = Color(0.5, 1, 1, 1);
  front.addChild(&grandchild);
  for (Node* child : std::initializer_list<Node*>{&back, &hidden, &front}) root.addChild(child);

  root.draw();
  EXPECT_EQ(log,
            (std::vector<std::string>{"back 0.250000", "front 0.250000", "grandchild 0.125000"}));
  const Mat4& m = grandchild.getWorldMatrix();
  EXPECT_EQ(m[0], 2);
  EXPECT_EQ(m[12], 10);
  EXPECT_EQ(m[13], 20);
  EXPECT_EQ(grandchild.getWorldColor().g, 0.5);
  EXPECT_EQ(grandchild.getWorldColor().a, 0.5);
  for (Node* node : std::initializer_list<Node*>{&root, &hidden, &front}) node->removeAllChildren();
}

// root with children back and front (front drawn last, so it is in front);
// each child hands its events to a logging delegate that accepts presses.
class NodeEventTest : public testing::Test {
 protected:
  NodeEventTest() {
    back.delegate = &backListener;
    front.delegate = &frontListener;
    root.addChild(&back);
    root.addChild(&front);
  }
  ~NodeEventTest() override { root.removeAllChildren(); }

  std::vector<std::string> log;
  LoggingListener backListener{&log, "back"}, frontListener{&log, "front"};
  Node root, back, front;
};

TEST_F(NodeEventTest, OnlyTheFrontMostAcceptingChildGetsThePress) {
  EXPECT_TRUE(root.mouseDown({5, 5}));
  EXPECT_EQ(log, (std::vector<std::string>{"front down 5,5"}));
  EXPECT_TRUE(root.tracking);
  EXPECT_TRUE(front.tracking);
  EXPECT_FALSE(back.tracking);

  log.clear();
  frontListener.accepts = false;
  root.clearTracking();
  EXPECT_TRUE(root.mouseDown({5, 5}));
  EXPECT_EQ(log, (std::vector<std::string>{"front down 5,5", "back down 5,5"}));
  EXPECT_FALSE(front.tracking);
}

TEST_F(NodeEventTest, DragsAndReleasesReachOnlyTrackingNodes) {
  root.mouseDrag({1, 1});  // nothing is tracking yet
  front.mouseUp({1, 1});
  EXPECT_TRUE(log.empty());
  root.mouseDown({5, 5});
  log.clear();
  root.mouseDrag({6, 6});
  root.mouseUp({7, 7});
  EXPECT_EQ(log, (std::vector<std::string>{"front drag 6,6", "front up 7,7"}));
  EXPECT_TRUE(front.tracking);  // a release does not end tracking
  root.clearTracking();
  EXPECT_FALSE(front.tracking);
}

TEST_F(NodeEventTest, NotListeningSkipsEventsButNotDrawing) {
  front.listening = false;
  root.keyboard('k');
  EXPECT_TRUE(root.mouseDown({5, 5}));
  root.mouseDrag({6, 6});
  root.mouseUp({7, 7});
  EXPECT_EQ(log, (std::vector<std::string>{"back key k", "back down 5,5", "back drag 6,6",
                                           "back up 7,7"}));
  std::vector<std::string> drawn;
  DrawLoggingNode quiet(&drawn, "quiet");
  quiet.listening = false;
  root.addChild(&quiet);
  root.draw();
  EXPECT_EQ(drawn, (std::vector<std::string>{"quiet 1.000000"}));
}

TEST_F(NodeEventTest, InvisibleNodesRefusePressesButGetKeys) {
  front.visible = false;
  back.visible = false;
  EXPECT_FALSE(root.mouseDown({5, 5}));
  root.keyboard('x');
  EXPECT_EQ(log, (std::vector<std::string>{"front key x", "back key x"}));
  EXPECT_FALSE(root.tracking);
}

TEST_F(NodeEventTest, DelegatesGetPointsInLocalCoordinates) {
  front.matrix = translation({10, 20, 0});
  root.mouseDown({15, 25});
  back.delegate = nullptr;
  LoggingListener rootListener(&log, "root");
  root.worldMatrix = scaling({2, 2, 1});
  root.delegate = &rootListener;
  root.mouseDown({8, 6});
  EXPECT_EQ(log, (std::vector<std::string>{"front down 5,5", "root down 4,3"}));
}

TEST_F(NodeEventTest, PressesOutsideTheShapeGoToTheChildrenInstead) {
  Polygon square;
  square.setVertices({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  LoggingListener squareListener(&log, "square");
  square.delegate = &squareListener;
  square.addChild(&back);
  root.removeAllChildren();
  root.addChild(&square);
  root.mouseDown({5, 5});
  root.mouseDown({50, 50});
  EXPECT_EQ(log, (std::vector<std::string>{"square down 5,5", "back down 50,50"}));
  square.removeAllChildren();
}

TEST(NodeTest, FindChildSearchesDirectChildrenAndWarns) {
  Node root;
  root.name = "root";
  Node child, grandchild;
  child.name = "child";
  grandchild.name = "grandchild";
  root.addChild(&child);
  child.addChild(&grandchild);
  EXPECT_EQ(root.findChild("child"), &child);
  testing::internal::CaptureStdout();
  EXPECT_EQ(root.findChild("grandchild"), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "WARNING: child grandchild of node root not found.\n");
  root.removeAllChildren();
  child.removeAllChildren();
}

// Read children are destroyed (the sanitizer build reports a leak or a double
// destruction otherwise); children added by code are only detached.
TEST(NodeTest, ClearDestroysWhatReadingCreated) {
  Node root;
  Node added;
  root.addChild(&added);
  root.deserialize(
      "{ \"children\" : [ { \"name\" : \"a\", \"children\" : [ { } ] }, { \"name\" : \"b\" },"
      " { \"name\" : \"c\" } ] }");
  ASSERT_EQ(root.children.size(), 4u);
  root.deleteChild(root.findChild("c"));
  root.clear();
  EXPECT_TRUE(root.children.empty());
  EXPECT_TRUE(root.loadedChildren.empty());
  EXPECT_EQ(added.parent, nullptr);
}

// A chain of depth nodes, each the only child of the one before, as
// description text: { "children" : [ { "children" : [ ... ] } ] }.
std::string deepChainText(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "{ \"children\" : [ ";
  text += "{ \"name\" : \"leaf\" }";
  for (int i = 0; i < depth; ++i) text += " ] }";
  return text;
}

// Counts draws; the one node class a deep chain needs besides Node.
class CountingNode : public Node {
 public:
  explicit CountingNode(int* count) : count(count) {}
  void draw() override {
    ++*count;
    Node::draw();
  }
  int* count;
};

// Deep enough to overflow the stack of any recursive walk (also without the
// sanitizer's larger frames).
constexpr int kDeep = 100000;

TEST(NodeDepthTest, DeepTreeReadsDrawsPassesEventsAndIsDestroyed) {
  auto root = std::make_unique<Node>();
  root->deserialize(deepChainText(kDeep));
  int depth = 0;
  const Node* node = root.get();
  while (!node->children.empty()) {
    ASSERT_EQ(node->children.size(), 1u);
    ASSERT_EQ(node->loadedChildren.size(), 1u);
    node = node->children[0];
    ++depth;
  }
  EXPECT_EQ(depth, kDeep);
  EXPECT_EQ(node->name, "leaf");

  std::vector<std::string> log;
  LoggingListener leafListener(&log, "leaf");
  const_cast<Node*>(node)->delegate = &leafListener;
  root->draw();
  root->keyboard('k');
  EXPECT_TRUE(root->mouseDown({1, 1}));
  root->mouseDrag({2, 2});
  root->mouseUp({3, 3});
  EXPECT_EQ(root->findNodeAt({1, 1}), nullptr);
  root->removeSprite(nullptr);
  root->clearTracking();
  EXPECT_EQ(log, (std::vector<std::string>{"leaf key k", "leaf down 1,1", "leaf drag 2,2",
                                           "leaf up 3,3"}));
  root->clear();
  EXPECT_TRUE(root->children.empty());

  // Built in code, from the top down, and destroyed with its root.
  int draws = 0;
  Node* bottom = root.get();
  for (int i = 0; i < kDeep; ++i) {
    auto* next = new CountingNode(&draws);
    bottom->addChild(next);
    bottom = next;
  }
  root->draw();
  EXPECT_EQ(draws, kDeep);
  root.reset();
}

TEST(NodeDepthTest, DeepTreeWritesAndReadsBack) {
  Node root;
  root.deserialize(deepChainText(kDeep));
  const std::string text = root.serialize("");
  Node back;
  back.deserialize(text);
  int depth = 0;
  const Node* node = &back;
  while (!node->children.empty()) {
    ASSERT_EQ(node->children.size(), 1u);
    node = node->children[0];
    ++depth;
  }
  EXPECT_EQ(depth, kDeep);
  EXPECT_EQ(node->name, "leaf");

  // Shallow trees are written as always, indented a level per level.
  Node shallow;
  shallow.deserialize(deepChainText(3));
  const std::string shallowText = shallow.serialize("");
  EXPECT_NE(shallowText.find("\n" + std::string(14, ' ') + "\"name\" : \"leaf\""), std::string::npos)
      << shallowText;
}

// Runs a callback from an event or a draw, once.
class HookNode : public Node {
 public:
  explicit HookNode(std::string name, std::vector<std::string>* log) : log(log) {
    this->name = std::move(name);
  }
  void draw() override {
    log->push_back("draw " + name);
    fire();
    Node::draw();
  }
  void keyboard(unsigned char key) override {
    log->push_back("key " + name);
    fire();
    Node::keyboard(key);
  }
  bool mouseDown(const Vec2& point) override {
    log->push_back("down " + name);
    fire();
    return Node::mouseDown(point);
  }
  std::function<void()> hook;
  std::vector<std::string>* log;

 private:
  void fire() {
    if (hook) std::exchange(hook, nullptr)();
  }
};

// Handlers that change the tree while it is walked: the walk goes over the
// children as they were, skips the removed ones and leaves the new ones to the
// next walk (the sanitizer build reports any use of freed memory).
TEST(NodeMutationTest, HandlersMayAddAndRemoveNodesDuringAWalk) {
  std::vector<std::string> log;
  auto make = [&](const char* name) { return new HookNode(name, &log); };
  Node root;
  HookNode* a = make("a");
  HookNode* b = make("b");
  HookNode* c = make("c");
  for (Node* n : {a, b, c}) root.addChild(n);

  // Keys go last to first: c deletes a, which is not reached any more, and b
  // gets the key once.
  c->hook = [&] { root.deleteChild(a); };
  root.keyboard('k');
  EXPECT_EQ(log, (std::vector<std::string>{"key c", "key b"}));

  // A draw that adds many siblings (the list grows and moves) and children.
  log.clear();
  b->hook = [&] {
    for (int i = 0; i < 100; ++i) root.addChild(make("new"));
    b->addChild(make("child"));
  };
  root.draw();
  EXPECT_EQ(log, (std::vector<std::string>{"draw b", "draw c"}));
  log.clear();
  root.draw();
  EXPECT_EQ(std::count(log.begin(), log.end(), "draw new"), 100);
  EXPECT_EQ(std::count(log.begin(), log.end(), "draw child"), 1);

  // A press handler that removes the node being pressed and the next one.
  log.clear();
  HookNode* last = static_cast<HookNode*>(root.children.back());
  HookNode* secondLast = static_cast<HookNode*>(root.children[root.children.size() - 2]);
  last->hook = [&] {
    root.deleteChild(c);
    root.deleteChild(secondLast);
  };
  EXPECT_FALSE(root.mouseDown({0, 0}));
  EXPECT_EQ(std::count(log.begin(), log.end(), "down c"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "down new"), 99);
  EXPECT_EQ(log.front(), "down new");
  EXPECT_EQ(log.back(), "down child");  // b's child, after b
}

// Deleting the parent of the node getting the key waits for the walk; a
// plain delete cannot wait, and would leave the walk on freed memory: it
// stops instead.
TEST(NodeMutationTest, DeletingANodeBeingWalkedWaitsForTheWalk) {
  std::vector<std::string> log;
  Node root;
  Node* parent = named("parent");
  auto* child = new HookNode("child", &log);
  auto* sibling = new HookNode("sibling", &log);
  root.addChild(parent);
  parent->addChild(sibling);
  parent->addChild(child);
  child->hook = [&] {
    root.deleteChild(parent);
    EXPECT_TRUE(child->deleted());
    EXPECT_TRUE(root.children.empty());
  };
  root.keyboard('k');
  EXPECT_EQ(log, (std::vector<std::string>{"key child"})) << "the deleted parent's walk ends";
  EXPECT_TRUE(root.children.empty());
}

// A delegate that picks up its item: the node is deleted from its own press,
// which is still accepted, and nothing touches it afterwards.
class PickingUp : public Listener {
 public:
  bool mouseDown(const Vec2&) override {
    item->parent->deleteChild(item);
    return true;
  }
  Node* item = nullptr;
};

TEST(NodeMutationTest, ADelegateMayDeleteItsNodeOnAPress) {
  for (const bool direct : {false, true}) {
    SCOPED_TRACE(direct ? "pressed directly" : "pressed through its parent");
    Node root;
    PickingUp pickingUp;
    pickingUp.item = named("item");
    pickingUp.item->delegate = &pickingUp;
    root.addChild(pickingUp.item);
    EXPECT_TRUE(direct ? pickingUp.item->mouseDown({1, 1}) : root.mouseDown({1, 1}));
    EXPECT_TRUE(root.children.empty());
    EXPECT_EQ(root.tracking, !direct);
  }
}

// Clearing the tree from a key handler deep inside it: read nodes wait for
// the walk, then go; the handler's own node is among them.
TEST(NodeMutationTest, ClearingTheTreeFromInsideWaitsForTheWalk) {
  std::vector<std::string> log;
  Node root;
  root.deserialize(R"({ "children" : [ { "name" : "menu", "children" : [
    { "name" : "a" }, { "name" : "b" } ] } ] })");
  Node* menu = root.findChild("menu");
  auto* handler = new HookNode("handler", &log);
  menu->findChild("b")->addChild(handler);
  handler->hook = [&] {
    root.clear();
    EXPECT_TRUE(menu->deleted());
    EXPECT_FALSE(handler->deleted()) << "added by the program: detached, not deleted";
  };
  root.keyboard('k');
  EXPECT_TRUE(root.children.empty());
  EXPECT_EQ(handler->parent, nullptr);
  delete handler;
}

TEST(NodeMutationDeathTest, ADeletedNodeCannotBeAddedAgain) {
  std::vector<std::string> log;
  Node root;
  Node* gone = named("gone");
  auto* handler = new HookNode("handler", &log);
  root.addChild(gone);
  root.addChild(handler);
  handler->hook = [&] {
    root.deleteChild(gone);
    root.addChild(gone);
  };
  EXPECT_EXIT(root.keyboard('k'), testing::ExitedWithCode(1), "node gone added after it was deleted");
}

TEST(NodeMutationDeathTest, PlainlyDestroyingANodeBeingWalkedStops) {
  std::vector<std::string> log;
  Node root;
  Node* parent = named("parent");
  auto* child = new HookNode("child", &log);
  root.addChild(parent);
  parent->addChild(child);
  child->hook = [&] {
    root.removeChild(parent);
    delete parent;
  };
  EXPECT_EXIT(root.keyboard('k'), testing::ExitedWithCode(1),
              "Node parent destroyed while a walk is under way in it");
}

// Moving nodes between parents hands them over whole: the tree they leave
// no longer destroys them (the sanitizer build reports a double destruction).
TEST(NodeOwnershipTest, MovingANodeDetachesItFromItsOldParent) {
  Node from, to;
  Node* moved = named("moved");
  from.addChild(moved);
  to.addChild(moved);
  EXPECT_TRUE(from.children.empty());
  EXPECT_EQ(names(to), (std::vector<std::string>{"moved"}));
  EXPECT_EQ(moved->parent, &to);
  from.addAtIndex(moved, 0);
  EXPECT_TRUE(to.children.empty());
  EXPECT_EQ(moved->parent, &from);
  from.addChild(moved);  // adding to the same parent moves it to the end
  EXPECT_EQ(from.children.size(), 1u);
}

TEST(NodeOwnershipTest, ReadChildrenMovedElsewhereSurviveClear) {
  for (bool removeFirst : {false, true}) {
    SCOPED_TRACE(removeFirst ? "removeChild, then addChild" : "addChild only");
    Node oldParent, newParent;
    oldParent.deserialize("{ \"children\" : [ { \"name\" : \"a\" }, { \"name\" : \"b\" } ] }");
    Node* a = oldParent.findChild("a");
    if (removeFirst) {
      oldParent.removeChild(a);
      EXPECT_TRUE(std::find(oldParent.loadedChildren.begin(), oldParent.loadedChildren.end(), a) ==
                  oldParent.loadedChildren.end());
    }
    newParent.addChild(a);
    oldParent.clear();
    ASSERT_EQ(newParent.children.size(), 1u);
    EXPECT_EQ(newParent.children[0]->name, "a");  // still alive under its new parent
    EXPECT_EQ(a->parent, &newParent);
  }
}

TEST(NodeOwnershipTest, TakenNodesBelongToTheCaller) {
  Node root;
  root.deserialize("{ \"children\" : [ { \"name\" : \"a\" } ] }");
  std::unique_ptr<Node> taken(root.findChild("a"));
  root.removeChild(taken.get());
  root.clear();  // does not destroy what the caller now owns
  EXPECT_EQ(taken->name, "a");
  EXPECT_EQ(taken->parent, nullptr);

  // A node destroyed while it is still a child leaves its parent's lists.
  root.deserialize("{ \"children\" : [ { \"name\" : \"b\" }, { \"name\" : \"c\" } ] }");
  delete root.findChild("b");
  EXPECT_EQ(names(root), (std::vector<std::string>{"c"}));
  EXPECT_EQ(root.loadedChildren.size(), 1u);
}

TEST(NodeDeathTest, NullNodesStop) {
  Node root;
  EXPECT_EXIT(root.addChild(nullptr), testing::ExitedWithCode(1), "addChild.*`child'");
  EXPECT_EXIT(root.addAtIndex(nullptr, 0), testing::ExitedWithCode(1), "addAtIndex.*`t'");
  EXPECT_EXIT(root.removeChild(nullptr), testing::ExitedWithCode(1), "removeChild.*`child'");
  EXPECT_EXIT(root.deleteChild(nullptr), testing::ExitedWithCode(1), "removeChild.*`child'");
}

}  // namespace
}  // namespace qel
