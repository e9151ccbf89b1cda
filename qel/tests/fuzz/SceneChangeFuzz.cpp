// A game's scene changed while it runs, as arbitrary bytes say: a world read
// through an asynchronous bank gets presses, drags, releases, keys, draws and
// animation steps, and the button handlers, delegates, animation hooks and
// draws that run meanwhile delete, clear, add, move, take and put back nodes,
// remove and delete sprites and fonts, re-read the world, queue and carry
// out loads and send events of their own. Nothing may touch freed memory,
// leak or end the process. What the engine refuses by design is not asked
// for: drawing a text without a font or a button without a sprite (those are
// hidden), adding a deleted node or making a cycle, and a plain delete of a
// node while a walk is under way.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qel/image/Texture2D.h"
#include "qel/macbank/ForwardingAsynchronousBank.h"
#include "qel/macbank/MacBank.h"
#include "qel/math/MatrixBuilders.h"
#include "qel/sprites/Animation.h"
#include "qel/sprites/Animator.h"
#include "qel/sprites/Button.h"
#include "qel/sprites/ButtonHandler.h"
#include "qel/sprites/DeferredDeletion.h"
#include "qel/sprites/Font.h"
#include "qel/sprites/Layer.h"
#include "qel/sprites/Renderer.h"
#include "qel/sprites/Text.h"
#include "qel/sprites/World.h"

namespace {

using qel::Node;

const char* const scene = R"({
  "type" : "World", "name" : "w",
  "sprites" : [
    { "type" : "Sprite", "name" : "s", "file" : "s.png", "numberOfColumns" : 2 },
    { "type" : "Font", "name" : "f", "file" : "f.png" }
  ],
  "children" : [
    { "type" : "Layer", "name" : "l1", "children" : [
      { "type" : "Button", "name" : "b1", "spriteName" : "s" },
      { "type" : "Actor", "name" : "a1", "spriteName" : "s", "position" : [ 10, 10 ] },
      { "type" : "Text", "name" : "t1", "fontName" : "f", "s" : "hi" } ] },
    { "type" : "Layer", "name" : "l2", "children" : [
      { "type" : "Button", "name" : "b2", "spriteName" : "s", "position" : [ 20, 0 ] },
      { "type" : "Integer", "name" : "i1", "fontName" : "f" } ] },
    { "type" : "World", "name" : "nested", "children" : [ { "name" : "n1" } ] }
  ]
})";

// Reads every mesh and texture it is given, so that AddressSanitizer sees a
// freed sprite or an index past the arrays.
class ReadingRenderer : public qel::Renderer {
 public:
  void init() override {}
  void draw(qel::Mesh* mesh, const Mat4&, const Mat3&, const qel::Color&,
            qel::Texture2D* texture) override {
    const qel::Mesh& drawn = mesh ? *mesh : unitSquare;
    int sum = texture ? texture->width + texture->height : 0;
    for (int i = 0; i < drawn.indexCount(); ++i) {
      if (drawn.indices[i] >= drawn.vertexCount) __builtin_trap();
      sum += static_cast<int>(drawn.vertices[3 * drawn.indices[i]]);
    }
    volatile int sink = sum;
    (void)sink;
  }
};

// Files without a file system: every texture is 64 x 32 pixels, every
// described file is the scene above.
class SceneBank : public qel::MacBank {
 public:
  void loadTexture(qel::Texture2D* texture, const char*) override {
    texture->width = 64;
    texture->height = 32;
  }
  void loadSound(qel::Sound*, const char*) override {}
  void loadSerializableFile(qel::Serializable* object, const char*) override {
    object->deserialize(scene);
  }
  void initBitmapWithPath(qel::Bitmap*, const char*) override {}
};

class Game;
Game* game = nullptr;

// The program's own node: it acts from its draws, keys and presses.
class ActingNode : public qel::Layer {
 public:
  void draw() override;
  void keyboard(unsigned char key) override;
  bool mouseDown(const Vec2& point) override;
};

// A delegate that acts for its node, and forgets the node when it goes.
class ActingDelegate : public qel::Listener, public qel::Listener::Watcher {
 public:
  explicit ActingDelegate(Node* node) : node(node) {}
  void keyboard(unsigned char key) override;
  bool mouseDown(const Vec2& point) override;
  void mouseDrag(const Vec2& point) override;
  void mouseUp(const Vec2& point) override;
  void forget(Listener* listener) override {
    if (listener == node) node = nullptr;
  }
  Node* node;
};

class ActingHandler : public qel::ButtonHandler {
 public:
  void buttonPressed(qel::Button* button) override;
  void buttonReleased(qel::Button* button) override;
  void buttonClicked(qel::Button* button) override;
};

class ActingAnimation : public qel::Animation {
 public:
  explicit ActingAnimation(double duration) : Animation(0, duration) {}
  void begin() override;
  void update(double t) override;
  void finish() override;
};

class Game {
 public:
  Game(const std::uint8_t* data, std::size_t size) : data(data), size(size) {
    world->bank = &async;
    world->initialize("scene");
    async.loadNext();
    renderer.projection = ortho(0, 100, 0, 100, -1, 1);
  }

  ~Game() {
    animator.clear();
    world.reset();
    for (Node* node : aside) delete node;
  }

  bool done() const { return at >= size; }
  std::uint8_t next() { return at < size ? data[at++] : 0; }
  Vec2 point() { return {next() % 100 * 1.0, next() % 50 * 1.0}; }

  void run() {
    qel::currentRenderer = &renderer;
    while (!done()) {
      hideUnlinked();
      switch (next() % 9) {
        case 0: world->mouseDown(point()); break;
        case 1: world->mouseDrag(point()); break;
        case 2: world->mouseUp(point()); break;
        case 3: world->keyboard(next()); break;
        case 4: world->draw(); break;
        case 5: animator.step(time += next() % 4 * 0.5); break;
        case 6: act(pick()); break;
        case 7: async.loadNext(); break;
        case 8: throwAway(); break;
      }
    }
    qel::currentRenderer = nullptr;
  }

  // What a handler does: one change to the scene, chosen by the bytes.
  void act(Node* self) {
    if (done()) return;
    switch (next() % 18) {
      case 0: break;
      case 1:
        if (self && self->parent) self->parent->deleteChild(self);
        break;
      case 2:
        if (self && self->parent && self->parent->parent)
          self->parent->parent->deleteChild(self->parent);
        break;
      case 3: clear(world.get()); break;
      case 4: clear(pick()); break;
      case 5: add(pick()); break;
      case 6: takeOut(pick()); break;
      case 7: putBack(pick()); break;
      case 8: move(pick(), pick()); break;
      case 9: removeSprite(); break;
      case 10: world->initialize("scene"); break;
      case 11: async.loadNext(); break;
      case 12: world->deserialize(scene); break;
      case 13: touch(world->findNode(name())); break;
      case 14: animate(); break;
      case 15: animator.step(time += next() % 4 * 0.5); break;
      case 16: nestedEvent(); break;
      case 17: animator.silencedListeners.push_back(pick()); break;
    }
  }

 private:
  // One of the names the scene uses, or a near one.
  std::string name() {
    const char kind = "wlbatin"[next() % 7];
    return std::string{kind, static_cast<char>('0' + next() % 3)};
  }

  // Any node of the world, the world included.
  Node* pick() {
    std::vector<Node*> nodes{world.get()};
    for (std::size_t i = 0; i < nodes.size(); ++i)
      nodes.insert(nodes.end(), nodes[i]->children.begin(), nodes[i]->children.end());
    return nodes[next() % nodes.size()];
  }

  static bool isAncestor(const Node* node, const Node* of) {
    for (const Node* up = of; up; up = up->parent)
      if (up == node) return true;
    return false;
  }

  // Clearing only detaches the nodes that the program added: they are the
  // program's again.
  void clear(Node* root) {
    std::vector<Node*> kept;
    std::vector<Node*> pending(root->children.begin(), root->children.end());
    while (!pending.empty()) {
      Node* node = pending.back();
      pending.pop_back();
      const std::vector<Node*>& read = node->parent->loadedChildren;
      if (std::find(read.begin(), read.end(), node) == read.end()) kept.push_back(node);
      pending.insert(pending.end(), node->children.begin(), node->children.end());
    }
    if (root == world.get()) {
      for (qel::Serializable* resource : world->loadedResources)
        if (auto* sprite = dynamic_cast<qel::Sprite*>(resource)) tellAside(sprite);
      world->clear();
    } else {
      root->clear();
    }
    aside.insert(aside.end(), kept.begin(), kept.end());
    // The world's sprites and fonts went with it.
    hideUnlinked();
  }

  void add(Node* parent) {
    Node* child = nullptr;
    switch (next() % 5) {
      case 0: {
        auto* button = new qel::Button(world->findSprite("s"));
        button->handler = &handler;
        child = button;
        break;
      }
      case 1: child = new qel::Actor(world->findSprite("s")); break;
      case 2: {
        auto* text = new qel::Text(dynamic_cast<qel::Font*>(world->findSprite("f")));
        text->s = "ab";
        child = text;
        break;
      }
      case 3: child = new ActingNode; break;
      case 4: child = new qel::Layer; break;
    }
    child->name = name();
    // Without its font or sprite (removed meanwhile) it would stop by design
    // at a draw nested in this handler.
    if (auto* text = dynamic_cast<qel::Text*>(child); text && !text->font) text->visible = false;
    if (auto* button = dynamic_cast<qel::Button*>(child); button && !button->sprite)
      button->visible = false;
    if (next() % 2) {
      delegates.push_back(std::make_unique<ActingDelegate>(child));
      child->delegate = delegates.back().get();
    }
    if (!parent->deleted()) {
      parent->addChild(child);
    } else {
      aside.push_back(child);
    }
  }

  void takeOut(Node* node) {
    if (!node->parent) return;
    node->parent->removeChild(node);
    aside.push_back(node);
  }

  void putBack(Node* parent) {
    if (aside.empty()) return;
    const std::size_t i = next() % aside.size();
    Node* node = aside[i];
    if (node->deleted() || parent->deleted() || isAncestor(node, parent)) return;
    aside.erase(aside.begin() + static_cast<std::ptrdiff_t>(i));
    parent->addAtIndex(node, next() % 4 - 1);
  }

  void move(Node* node, Node* to) {
    if (node == world.get() || to->deleted() || isAncestor(node, to)) return;
    to->addChild(node);
  }

  void removeSprite() {
    if (world->sprites.empty()) return;
    qel::Sprite* sprite = world->sprites[next() % world->sprites.size()];
    world->removeSprite(sprite);
    tellAside(sprite);
    delete sprite;
    hideUnlinked();
  }

  // The world tells the nodes of its tree; those the program holds outside
  // it are the program's to tell.
  void tellAside(qel::Sprite* sprite) {
    for (Node* node : aside) node->removeSprite(sprite);
  }

  // Reads what a lookup answered.
  static void touch(const Node* node) {
    if (!node) return;
    volatile std::size_t sink = node->name.size() + node->children.size();
    (void)sink;
  }

  void animate() {
    auto* animation = new ActingAnimation(next() % 4 * 0.5);
    animation->stopsEvents = next() % 2;
    animator.add(animation);
  }

  void nestedEvent() {
    switch (next() % 4) {
      case 0: world->keyboard(next()); break;
      case 1: world->mouseDown(point()); break;
      case 2: world->mouseUp(point()); break;
      case 3: world->draw(); break;
    }
  }

  // A plain delete, which must not happen while a walk is under way.
  void throwAway() {
    if (aside.empty() || qel::DeferredDeletion::active()) return;
    const std::size_t i = next() % aside.size();
    delete aside[i];
    aside.erase(aside.begin() + static_cast<std::ptrdiff_t>(i));
  }

  // Texts without a font and buttons without a sprite stop the process by
  // design when drawn or hit-tested.
  void hideUnlinked() {
    std::vector<Node*> pending(aside.begin(), aside.end());
    pending.push_back(world.get());
    while (!pending.empty()) {
      Node* node = pending.back();
      pending.pop_back();
      if (auto* text = dynamic_cast<qel::Text*>(node); text && !text->font) text->visible = false;
      if (auto* button = dynamic_cast<qel::Button*>(node); button && !button->sprite)
        button->visible = false;
      pending.insert(pending.end(), node->children.begin(), node->children.end());
    }
  }

  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
  double time = 0;
  SceneBank files;
  qel::ForwardingAsynchronousBank async{&files};
  ReadingRenderer renderer;
  ActingHandler handler;
  // Before the world: they go after it.
  std::vector<std::unique_ptr<ActingDelegate>> delegates;
  std::vector<Node*> aside;
  std::unique_ptr<qel::World> world = std::make_unique<qel::World>();
  qel::Animator animator;
};

void ActingNode::draw() {
  game->act(this);
  Layer::draw();
}

void ActingNode::keyboard(unsigned char key) {
  game->act(this);
  Layer::keyboard(key);
}

bool ActingNode::mouseDown(const Vec2& point) {
  game->act(this);
  return Layer::mouseDown(point);
}

void ActingDelegate::keyboard(unsigned char) { game->act(node); }
bool ActingDelegate::mouseDown(const Vec2&) {
  game->act(node);
  return game->next() % 2;
}
void ActingDelegate::mouseDrag(const Vec2&) { game->act(node); }
void ActingDelegate::mouseUp(const Vec2&) { game->act(node); }

void ActingHandler::buttonPressed(qel::Button* button) { game->act(button); }
void ActingHandler::buttonReleased(qel::Button* button) { game->act(button); }
void ActingHandler::buttonClicked(qel::Button* button) { game->act(button); }

void ActingAnimation::begin() { game->act(nullptr); }
void ActingAnimation::update(double) { game->act(nullptr); }
void ActingAnimation::finish() { game->act(nullptr); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qel::Animation::clock = [] { return 0.0; };
  Game played(data, size);
  game = &played;
  played.run();
  game = nullptr;
  return 0;
}
