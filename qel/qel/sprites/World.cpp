// Ownership: construction, destruction, the lookups, clearing and handing
// sprites back.
#include "qel/sprites/World.h"

#include <algorithm>
#include <iterator>

#include "qel/Context.h"
#include "qel/Player.h"
#include "qel/Source.h"
#include "qel/Stop.h"
#include "qel/macbank/Bank.h"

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
  for (Sprite* sprite : sprites) delete sprite;
  for (Sound* sound : sounds) delete sound;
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
  return lookUp(nodesByName, nodeName);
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
  Node::clear();
  sprites.clear();
  sounds.clear();
  for (Serializable* resource : loadedResources) delete resource;
  loadedResources.clear();
  // Everything the lookups held was destroyed or is no longer the world's.
  spritesByName.clear();
  soundsByName.clear();
  std::erase_if(nodesByName, [&](const auto& entry) { return entry.second != this; });
}

}  // namespace qel
