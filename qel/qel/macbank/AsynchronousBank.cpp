/*
 * Defers described-file, texture and sound loads in a first-in, first-out queue and replays them
 * one per loadNext call through the wrapped bank. The queueing overrides share enqueue, which
 * records the folder in force; loadNext sets that folder again around the load and picks the
 * wrapped bank's method by the object's type name. A registry of live banks, kept by the
 * constructor and destructor, lets withdraw reach every queue.
 */
#include "qel/macbank/AsynchronousBank.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "qel/audio/Sound.h"
#include "qel/core/Serializable.h"
#include "qel/core/Stop.h"
#include "qel/image/Texture2D.h"
#include "qel/macbank/MacBank.h"

namespace qel {

namespace {

bool isTextureType(const std::string& type) {
  return type == "Texture" || type == "Texture2D" || type == "Sprite" || type == "Font";
}

// The type name chooses the load; an object that carries a texture's or a
// sound's type name without being one would otherwise be loaded into as the
// wrong class.
template <class T>
T* as(Serializable* object, const char* kind) {
  T* result = dynamic_cast<T*>(object);
  require(result != nullptr,
          "AsynchronousBank: an object of type name %s queued but not a %s.\n",
          object->type.c_str(), kind);
  return result;
}

// Every asynchronous bank alive, for withdraw. Never destroyed: objects may
// be destroyed as the program ends.
std::vector<AsynchronousBank*>& liveBanks() {
  static auto* banks = new std::vector<AsynchronousBank*>;
  return *banks;
}

}  // namespace

AsynchronousBank::AsynchronousBank(Bank* bank) : bank(bank) {
  liveBanks().push_back(this);
}

AsynchronousBank::~AsynchronousBank() {
  std::erase(liveBanks(), this);
}

void AsynchronousBank::withdraw(const Serializable* object) {
  // An instruction that loadNext has already taken off its queue is out of reach here.
  for (AsynchronousBank* async : liveBanks())
    std::erase_if(async->queue,
                  [object](const LoadInstruction& load) { return load.object == object; });
}

void AsynchronousBank::loadSerializable(Serializable* object, const char* name) {
  wrapped().loadSerializable(object, name);
}

bool AsynchronousBank::loadDescription(Data* out, const char* name) {
  return wrapped().loadDescription(out, name);
}

std::string AsynchronousBank::pathOf(const char* name) const {
  // Unlike the calls through wrapped, this works with no bank set.
  return bank ? bank->pathOf(name) : name;
}

void AsynchronousBank::saveSerializable(Serializable* object, const char* name) {
  wrapped().saveSerializable(object, name);
}

void AsynchronousBank::saveSerializableFile(Serializable* object, const char* path) {
  wrapped().saveSerializableFile(object, path);
}

void AsynchronousBank::loadSerializableFile(Serializable* object, const char* name) {
  enqueue(object, name);
}

void AsynchronousBank::loadSound(Sound* sound, const char* name) {
  enqueue(sound, name);
}

void AsynchronousBank::loadTexture(Texture2D* texture, const char* name) {
  enqueue(texture, name);
}

void AsynchronousBank::enqueue(Serializable* object, const char* name) {
  // loadNext pops before it loads, so when the last waiting file queues two loads of its own, the
  // count restarts here and ends at 1 finished, 2 queued.
  if (queue.empty()) finished_ = 0;
  // Null for no bank or one that is not a MacBank; the directory is then stored empty.
  const MacBank* files = dynamic_cast<MacBank*>(bank);
  queue.push_back({object, name, files ? files->currentDirectory : ""});
}

Bank& AsynchronousBank::wrapped() const {
  if (!bank) stop("AsynchronousBank used with no bank set.\n");
  return *bank;
}

bool AsynchronousBank::loadNext() {
  Bank& target = wrapped();
  if (queue.empty()) return false;
  // Taken off first: the load may queue more and withdraw others.
  const LoadInstruction next = std::move(queue.front());
  queue.pop_front();
  // Points into the local instruction, so it stays valid however the load changes the queue.
  const char* name = next.fileName.c_str();
  MacBank* files = dynamic_cast<MacBank*>(&target);
  std::string outerDirectory;
  if (files) outerDirectory = std::exchange(files->currentDirectory, next.directory);
  if (isTextureType(next.object->type)) {
    target.loadTexture(as<Texture2D>(next.object, "texture"), name);
  } else if (next.object->type == "Sound") {
    target.loadSound(as<Sound>(next.object, "sound"), name);
  } else {
    target.loadSerializableFile(next.object, name);
  }
  if (files) files->currentDirectory = outerDirectory;
  ++finished_;
  // Loads queued during this call count, so a described file that queued others gives false.
  return queue.empty();
}

int AsynchronousBank::progress() {
  const int length = static_cast<int>(queue.size());
  if (length > maxQueued) maxQueued = length;
  // Keeps the division below from dividing by zero.
  if (maxQueued == 0) return 100;
  // Rounded down: with a longest queue of 3 and 1 left, 66.
  return static_cast<int>(100.0 * (1.0 - static_cast<double>(length) / maxQueued));
}

}  // namespace qel
