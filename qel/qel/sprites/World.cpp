// Ownership: construction, destruction, the lookups, clearing and handing
// sprites back.
#include "qel/sprites/World.h"

#include <algorithm>
#include <iterator>

#include "qel/audio/Context.h"
#include "qel/audio/Player.h"
#include "qel/audio/Source.h"
#include "qel/core/Stop.h"
#include "qel/macbank/AsynchronousBank.h"
#include "qel/sprites/DeferredDeletion.h"

namespace qel {

namespace {

template <class T>
T* lookUp(const std::map<std::string, T*>& names, const std::string& name) {
  const auto found = names.find(name);
  return found == names.end() ? nullptr : found->second;
}

}  // namespace

World::World() : World(nullptr) {}

World::World(Player* program) {
  type = "World";
  addProperty("sprites", sprites);
  addProperty("sounds", sounds);
  soundInitialised = program != nullptr;
  player = program ? program : new Player;
  context = new Context(player);
  context->makeCurrent();
}

// Sounds and sources give their handles back while their player still exists;
// the children go last, with the Node part.
World::~World() {
  AsynchronousBank::withdraw(this);
  music.reset();
  for (Sprite* sprite : sprites) destroyResource(sprite, false);
  for (Sound* sound : sounds) destroyResource(sound, false);
  for (Source* source : sources) delete source;
  delete context;
  if (!soundInitialised) delete player;
}

void World::initialize(const char* fileName) {
  if (!bank) stop("World initiailzied with no bank.\n");
  fileName_ = fileName;
  bank->loadSerializableFile(this, fileName);
}

Node* World::findNode(const std::string& nodeName) const {
  Node* node = lookUp(nodesByName, nodeName);
  return node && !node->deleted() ? node : nullptr;
}

// Entries of other nodes that replaced this one under its name stay.
void World::NodeLookupWatcher::forget(Listener* listener) {
  const auto entered = world.lookupNames_.find(listener);
  if (entered == world.lookupNames_.end()) return;
  const auto found = world.nodesByName.find(entered->second);
  if (found != world.nodesByName.end() && static_cast<Listener*>(found->second) == listener)
    world.nodesByName.erase(found);
  world.lookupNames_.erase(entered);
}

void World::destroyResource(Serializable* object, bool mayWait) {
  AsynchronousBank::withdraw(object);
  if (mayWait)
    DeferredDeletion::destroy(object);
  else
    delete object;
}

Sprite* World::findSprite(const std::string& spriteName) const {
  return lookUp(spritesByName, spriteName);
}

Sound* World::findSound(const std::string& soundName) const {
  return lookUp(soundsByName, soundName);
}

void World::addSprite(Sprite* sprite) {
  sprites.push_back(sprite);
}

// The sprite becomes the caller's: no list or lookup may keep a pointer that
// the caller is about to destroy.
void World::removeSprite(Sprite* sprite) {
  std::erase(sprites, sprite);
  std::erase(loadedResources, sprite);
  std::erase_if(spritesByName, [&](const auto& entry) { return entry.second == sprite; });
  Node::removeSprite(sprite);
}

void World::clear() {
  // While the program's own actors and texts are still in the tree to be
  // told.
  for (Serializable* resource : loadedResources)
    if (auto* sprite = dynamic_cast<Sprite*>(resource)) Node::removeSprite(sprite);
  Node::clear();
  sprites.clear();
  sounds.clear();
  AsynchronousBank::withdraw(this);
  // A sprite may be in the batch of a draw under way; a sound gives its
  // handles back to the player, which must still exist.
  for (Serializable* resource : loadedResources)
    destroyResource(resource, dynamic_cast<Sprite*>(resource) != nullptr);
  loadedResources.clear();
  music.reset();
  voices_.clear();
  // Everything the lookups held was destroyed or is no longer the world's.
  spritesByName.clear();
  soundsByName.clear();
  std::erase_if(nodesByName, [&](const auto& entry) { return entry.second != this; });
  std::erase_if(lookupNames_, [&](const auto& entry) { return entry.first != this; });
}

}  // namespace qel
