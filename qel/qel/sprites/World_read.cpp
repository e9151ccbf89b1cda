// Reading a world file and linking names after it.
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "qel/audio/Context.h"
#include "qel/core/DescribedFileReading.h"
#include "qel/core/Stop.h"
#include "qel/macbank/Bank.h"
#include "qel/macbank/Data.h"
#include "qel/parse/Node.h"
#include "qel/sprites/Actor.h"
#include "qel/sprites/Font.h"
#include "qel/sprites/Text.h"
#include "qel/sprites/World.h"

namespace qel {

void World::readNode(const parse::Node& node) {
  // A world nested in another's children must not lose the names the outer
  // reading has gathered so far.
  auto outerSpriteNames = std::exchange(spriteNames, {});
  auto outerFontNames = std::exchange(fontNames, {});
  Node::readNode(node);
  auto ownSpriteNames = std::exchange(spriteNames, std::move(outerSpriteNames));
  auto ownFontNames = std::exchange(fontNames, std::move(outerFontNames));
  whenChildrenRead([this, sprites = std::move(ownSpriteNames),
                    fonts = std::move(ownFontNames)]() mutable {
    takeNamesOfTree(sprites, fonts);
    rebuildLookups();
    link(sprites, fonts);
  });
}

// A world read deep in another's tree has its nodes read after its readNode
// returned, into the maps of the reading under way then.
void World::takeNamesOfTree(std::map<Actor*, std::string>& actors,
                            std::map<Text*, std::string>& texts) const {
  if (spriteNames.empty() && fontNames.empty()) return;
  std::vector<Node*> pending(children.begin(), children.end());
  while (!pending.empty()) {
    Node* node = pending.back();
    pending.pop_back();
    if (auto* actor = dynamic_cast<Actor*>(node); actor && spriteNames.contains(actor))
      actors.insert(spriteNames.extract(actor));
    if (auto* text = dynamic_cast<Text*>(node); text && fontNames.contains(text))
      texts.insert(fontNames.extract(text));
    pending.insert(pending.end(), node->children.begin(), node->children.end());
  }
}

void World::readEntry(const parse::Node& keyNode) {
  const std::string_view key = keyNode.stringValue();
  if (key == "sprites") return readSprites(*keyNode.valueNode());
  if (key == "sounds") return readSounds(*keyNode.valueNode());
  if (key == "music") return readMusic(*keyNode.valueNode());
  Node::readEntry(keyNode);
}

namespace {

// An element of the "sprites" or "sounds" list: a description written in
// place, or the name of a description file, read at once through the bank
// next to the world's file; the names inside that file are relative to its
// own folder.
class ListElement {
 public:
  ListElement(Bank& bank, const parse::Node& element, std::string world, const char* list)
      : world_(std::move(world)), list_(list) {
    if (element.kind() != parse::Node::StringLiteral) {
      node_ = &element;
      return;
    }
    name_ = element.stringValue();
    if (!bank.loadDescription(&text_, name_.c_str())) notThere(bank.pathOf(name_.c_str()));
    const char* text = reinterpret_cast<const char*>(text_.bytes());
    reading_.emplace(bank.pathOf(name_.c_str()), text);
    tree_ = std::make_unique<parse::Node>(text);
    node_ = tree_.get();
    const std::size_t slash = name_.rfind('/');
    if (slash != std::string::npos) directory_ = name_.substr(0, slash + 1);
  }

  const parse::Node& node() const { return *node_; }
  std::string type() const { return parse::findType(*node_); }

  // Stops with message, a list element of the wrong type; for a description
  // file, a message that names it and the world.
  [[noreturn]] void wrongType(const char* message, const char* wanted) const {
    if (name_.empty()) stop("%s", message);
    stop("%s: %s, named in its \"%s\", is not a description of a %s (its \"type\" is \"%s\").\n",
         world_.c_str(), name_.c_str(), list_, wanted, type().c_str());
  }

  // A "file" of the element, as the world's bank finds it. Like the
  // description's own name, it is relative to the folder of the file that
  // names it, also when it begins with "/": the bank joins names as they
  // stand.
  void relocate(std::string& file) const {
    if (!file.empty()) file = directory_ + file;
  }

 private:
  [[noreturn]] void notThere(const std::string& path) const {
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
      stop("%s: %s, named in its \"%s\", is a folder, not a description file (looked at %s).\n",
           world_.c_str(), name_.c_str(), list_, path.c_str());
    stop(
        "%s: the description file %s named in its \"%s\" is not there: no file at %s (names "
        "are relative to the world file's folder, also those that begin with '/').\n",
        world_.c_str(), name_.c_str(), list_, path.c_str());
  }

  std::string world_;
  const char* list_;
  std::string name_;
  std::string directory_;
  Data text_;
  // While the element is read and loaded, a stop explains itself with the
  // faults of the description's text.
  std::optional<DescribedFileReading> reading_;
  std::unique_ptr<parse::Node> tree_;
  const parse::Node* node_ = nullptr;
};

}  // namespace

std::string World::fileLabel() const {
  return fileName_.empty() ? "World " + name : fileName_;
}

void World::readSprites(const parse::Node& list) {
  for (const parse::Node* item : list.children()) {
    if (!bank) stop("World %s reading sprites with no bank.\n", name.c_str());
    const ListElement element(*bank, *item, fileLabel(), "sprites");
    const std::string typeName = element.type();
    Sprite* sprite = typeName == "Sprite" ? new Sprite : typeName == "Font" ? new Font : nullptr;
    if (!sprite)
      element.wrongType("Object in sprite list must be type Sprite or Font.\n", "Sprite or Font");
    sprite->readNode(element.node());
    element.relocate(sprite->file.get());
    sprites.push_back(sprite);
    loadedResources.push_back(sprite);
    bank->loadTexture(sprite, sprite->file.get().c_str());
  }
}

void World::readSounds(const parse::Node& list) {
  for (const parse::Node* item : list.children()) {
    if (!bank) stop("World %s reading sounds with no bank.\n", name.c_str());
    const ListElement element(*bank, *item, fileLabel(), "sounds");
    if (element.type() != "Sound")
      element.wrongType("Object in sound list must be type Sound.\n", "Sound");
    // Sounds are made on the current context; another world made since may
    // have made its own current.
    context->makeCurrent();
    Sound* sound = new Sound;
    sound->readNode(element.node());
    element.relocate(sound->file);
    sounds.push_back(sound);
    loadedResources.push_back(sound);
    bank->loadSound(sound, sound->file.c_str());
  }
}

void World::rebuildLookups() {
  spritesByName.clear();
  for (Sprite* sprite : sprites) spritesByName[sprite->name] = sprite;
  soundsByName.clear();
  for (Sound* sound : sounds) soundsByName[sound->name] = sound;
  // Depth first, each node before its children, without recursing in the
  // depth of the tree.
  std::vector<Node*> order;
  std::vector<Node*> pending{this};
  while (!pending.empty()) {
    Node* node = pending.back();
    pending.pop_back();
    order.push_back(node);
    pending.insert(pending.end(), node->children.rbegin(), node->children.rend());
  }
  // Of the nodes that share a name the one walked last is kept, as one
  // assignment after another would keep it; entered in the order of the
  // names, each goes in beside the one before instead of being searched for
  // from the top of the map.
  // The names are sorted as copies beside their nodes: compared where they
  // lie in the nodes, every comparison would wait on another node's memory.
  std::vector<std::pair<std::string, Node*>> byName;
  byName.reserve(order.size());
  lookupNames_.reserve(lookupNames_.size() + order.size());
  for (Node* node : order) {
    byName.emplace_back(node->name, node);
    lookupNames_[node] = node->name;
  }
  std::ranges::stable_sort(byName, {}, &std::pair<std::string, Node*>::first);
  auto hint = nodesByName.begin();
  for (std::size_t i = 0; i < byName.size(); ++i) {
    if (i + 1 < byName.size() && byName[i + 1].first == byName[i].first) continue;
    hint = std::next(
        nodesByName.insert_or_assign(hint, std::move(byName[i].first), byName[i].second));
  }
}

void World::link(const std::map<Actor*, std::string>& actors,
                 const std::map<Text*, std::string>& texts) const {
  // Thousands of actors and texts name a few sprites: each name is looked
  // up once.
  std::unordered_map<std::string_view, Sprite*> found;
  const auto sprite = [&](const std::string& spriteName) {
    auto [entry, added] = found.try_emplace(spriteName);
    if (added) entry->second = findSprite(spriteName);
    return entry->second;
  };
  for (const auto& [actor, spriteName] : actors) {
    if (spriteName.empty()) continue;
    Sprite* named = sprite(spriteName);
    if (!named)
      stop("Actor %s requested sprite not found: %s\n", actor->name.c_str(), spriteName.c_str());
    actor->sprite = named;
  }
  for (const auto& [text, fontName] : texts) {
    if (fontName.empty()) continue;
    Sprite* named = sprite(fontName);
    if (!named) continue;
    if (Font* font = dynamic_cast<Font*>(named))
      text->font = font;
    else
      warn("Text %s fontName %s names a sprite that is not a font.\n", text->name.c_str(),
           fontName.c_str());
  }
}

}  // namespace qel
