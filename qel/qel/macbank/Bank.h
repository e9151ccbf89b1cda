#pragma once

#include <string>

namespace qel {

class Bitmap;
class Data;
class Serializable;
class Sound;
class Texture2D;

// Finds and loads resources by name. Names and paths are the caller's
// zero-terminated strings; the objects passed in are the caller's and are
// filled in place. A bank keeps nothing that it loads.
class Bank {
 public:
  virtual ~Bank() = default;
  virtual void loadData(Data* out, const char* name) = 0;
  virtual void loadSerializable(Serializable* object, const char* name) = 0;
  virtual void saveSerializable(Serializable* object, const char* name) = 0;
  virtual void loadSerializableFile(Serializable* object, const char* name) = 0;
  virtual void saveSerializableFile(Serializable* object, const char* path) = 0;
  virtual void loadSound(Sound* sound, const char* name) = 0;
  virtual void loadTexture(Texture2D* texture, const char* name) = 0;
  virtual void initBitmapWithPath(Bitmap* bitmap, const char* path) = 0;
  // The text of a description file that a described file names (a world's
  // sprite or sound description), read at once, also by banks that defer
  // other loads, so that the reader can go on with it: fills out as
  // loadData does and answers true, or answers false when there is no such
  // file. This default reads through loadData, which stops on a missing file.
  virtual bool loadDescription(Data* out, const char* name) {
    loadData(out, name);
    return true;
  }
  // Where this bank looks for name now, for messages about a file that is
  // not there; name itself by default.
  virtual std::string pathOf(const char* name) const { return name; }
};

}  // namespace qel
