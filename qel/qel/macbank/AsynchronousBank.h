#pragma once

#include <deque>
#include <string>

#include "qel/macbank/Bank.h"

namespace qel {

// A bank that spreads loading over time on the calling thread: described
// files, textures and sounds asked of it are queued, and each loadNext call
// has the wrapped bank carry out the oldest one. Loads that a described file
// asks for while it is read join the back of the queue. Everything else goes
// straight to the wrapped bank.
//
// A load carried out later resolves its name where it was asked for: over a
// file-system bank, each instruction keeps the bank's currentDirectory of
// the moment it was queued, which is in force again while it is carried
// out, so that the names inside a described file in a folder are found
// next to it.
//
// Neither the wrapped bank nor the queued objects are owned. An object
// destroyed before its load is carried out must be withdrawn first:
// withdraw(object) drops its loads from every asynchronous bank. A World
// does that for itself and for the sprites, fonts and sounds it destroys
// (when it is destroyed or cleared), so its loads may be left waiting;
// objects that the program queues itself are the program's to withdraw. A
// load may withdraw others. The class leaves loadData and initBitmapWithPath
// to a subclass (ForwardingAsynchronousBank passes them on).
class AsynchronousBank : public Bank {
 public:
  struct LoadInstruction {
    Serializable* object;
    std::string fileName;
    // The wrapped file-system bank's currentDirectory when queued.
    std::string directory;
  };

  // Set `bank` before the first loadNext.
  explicit AsynchronousBank(Bank* bank = nullptr);
  ~AsynchronousBank() override;
  AsynchronousBank(const AsynchronousBank&) = delete;
  AsynchronousBank& operator=(const AsynchronousBank&) = delete;

  // Drops every load queued for object, in every asynchronous bank.
  static void withdraw(const Serializable* object);

  // At once, through the wrapped bank (stopping, like loadNext, when none
  // is set).
  void loadSerializable(Serializable* object, const char* name) override;
  void saveSerializable(Serializable* object, const char* name) override;
  void saveSerializableFile(Serializable* object, const char* path) override;
  // At once, through the wrapped bank: the reader needs the text to go on.
  bool loadDescription(Data* out, const char* name) override;
  std::string pathOf(const char* name) const override;
  // Queued with a copy of the name.
  void loadSerializableFile(Serializable* object, const char* name) override;
  void loadSound(Sound* sound, const char* name) override;
  void loadTexture(Texture2D* texture, const char* name) override;

  // Carries out the oldest instruction by the object's type name: "Texture",
  // "Texture2D", "Sprite" and "Font" as a texture, "Sound" as a sound,
  // anything else as a described file. True when this call emptied the
  // queue. Stops the process when no bank is set.
  bool loadNext();
  // The percentage of the current loading done: 0 while the queue is at the
  // longest it has been, 100 once it is empty (also when nothing was queued).
  int progress();
  // The loads of the current loading carried out so far (counted from the
  // first load queued while the queue was empty), and those waiting: a
  // progress line says "finished() of finished() + queued()".
  int finished() const { return finished_; }
  int queued() const { return static_cast<int>(queue.size()); }

  Bank* bank;
  // The longest queue that progress has seen.
  int maxQueued = 0;
  std::deque<LoadInstruction> queue;

 protected:
  // The wrapped bank; stops the process when none is set.
  Bank& wrapped() const;

 private:
  void enqueue(Serializable* object, const char* name);

  int finished_ = 0;
};

}  // namespace qel
