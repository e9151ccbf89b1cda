#pragma once

#include <string>

#include "qel/macbank/Bank.h"

namespace qel {

// A bank on the file system. A name resolves to basePath + currentDirectory
// + name, joined as they stand. While a described file is read,
// currentDirectory holds that file's directory, so names inside it resolve
// next to it; it is restored when the read ends. Not for use from two
// threads at once.
class MacBank : public Bank {
 public:
  std::string basePath;
  std::string currentDirectory;

  void loadData(Data* out, const char* name) override;
  void loadSerializable(Serializable* object, const char* name) override;
  void saveSerializable(Serializable* object, const char* name) override;
  void loadSerializableFile(Serializable* object, const char* name) override;
  void saveSerializableFile(Serializable* object, const char* path) override;
  void loadSound(Sound* sound, const char* name) override;
  void loadTexture(Texture2D* texture, const char* name) override;

  std::string resolve(const char* name) const;
};

}  // namespace qel
