#pragma once

#include <string>

#include "qel/macbank/Bank.h"

namespace qel {

// A bank on the file system. A name resolves to basePath +
// currentDirectory + name, joined as they stand: no separator is added and nothing is
// normalised. While a described file is read, currentDirectory holds that
// file's directory, so names inside it resolve next to it; each read puts the
// previous value back when it ends. Not for use from two threads at once;
// nested calls from inside deserialize on the same thread are expected.
//
// Failures to open a file are fatal: the operation names the path on standard
// error and the process exits with status 1.
class MacBank : public Bank {
 public:
  // A directory prefix with its own trailing "/" when not empty.
  std::string basePath;
  // The directory, relative to basePath and ending in "/", of the described
  // file being read; empty while no read is under way.
  std::string currentDirectory;

  // Fills out with the file's bytes followed by one zero byte, so out's size
  // is the file's length plus one. Stops with "File not found: <path>" when
  // the resolved path is not a readable file.
  void loadData(Data* out, const char* name) override;
  // loadSerializableFile / saveSerializableFile of name + ".txt", through the
  // virtual slot.
  void loadSerializable(Serializable* object, const char* name) override;
  void saveSerializable(Serializable* object, const char* name) override;
  // Reads the resolved file and has object deserialize its text, up to the
  // first zero byte, with currentDirectory extended by the directory part of
  // name. Stops with "serializable file not found: <path>".
  void loadSerializableFile(Serializable* object, const char* name) override;
  // Writes object->serialize("") to path exactly as given (neither basePath
  // nor currentDirectory is put in front), replacing any file there. Stops
  // with "serializable file failed to open for writing: <path>", or "...
  // failed to write" when the bytes cannot be stored.
  void saveSerializableFile(Serializable* object, const char* path) override;
  void loadSound(Sound* sound, const char* name) override;
  void loadTexture(Texture2D* texture, const char* name) override;
  // loadData that answers false, instead of stopping, when the resolved path
  // is not a readable file.
  bool loadDescription(Data* out, const char* name) override;

  // basePath + currentDirectory + name.
  std::string resolve(const char* name) const;
  // resolve(name).
  std::string pathOf(const char* name) const override { return resolve(name); }

 protected:
  // "TYPE NAME" of the texture that loadTexture is loading, for the messages
  // of initBitmapWithPath; empty otherwise.
  std::string textureLoading;
};

}  // namespace qel
