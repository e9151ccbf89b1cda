#include "qel/macbank/MacBank.h"

#include <cstdio>
#include <string>

#include "qel/core/DescribedFileReading.h"
#include "qel/core/Serializable.h"
#include "qel/core/Stop.h"
#include "qel/macbank/Data.h"
#include "qel/macbank/WholeFile.h"

namespace qel {

namespace {

// Reads the file at path with its terminating zero byte. Returns false when
// it cannot be opened; a file that cannot be read whole stops, since its
// content would be uninitialised bytes.
bool readWithTerminator(Data* out, const std::string& path) {
  const WholeFile result = readWholeFile(path, out);
  if (result == WholeFile::Short) stop("File could not be read whole: %s\n", path.c_str());
  return result == WholeFile::Read;
}

// The prefix of name up to and including its last "/", or "" without one.
std::string directoryPart(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

}  // namespace

std::string MacBank::resolve(const char* name) const {
  return basePath + currentDirectory + name;
}

void MacBank::loadData(Data* out, const char* name) {
  const std::string path = resolve(name);
  if (!readWithTerminator(out, path)) stop("File not found: %s\n", path.c_str());
}

bool MacBank::loadDescription(Data* out, const char* name) {
  return readWithTerminator(out, resolve(name));
}

void MacBank::loadSerializable(Serializable* object, const char* name) {
  loadSerializableFile(object, (std::string(name) + ".txt").c_str());
}

void MacBank::saveSerializable(Serializable* object, const char* name) {
  saveSerializableFile(object, (std::string(name) + ".txt").c_str());
}

void MacBank::loadSerializableFile(Serializable* object, const char* name) {
  const std::string path = resolve(name);
  Data text;
  if (!readWithTerminator(&text, path)) stop("serializable file not found: %s\n", path.c_str());
  const std::string outerDirectory = currentDirectory;
  currentDirectory += directoryPart(name);
  {
    // A world links its names at the end of its reading, within this.
    const DescribedFileReading reading(path, reinterpret_cast<const char*>(text.bytes()));
    object->deserialize(reinterpret_cast<const char*>(text.bytes()));
  }
  currentDirectory = outerDirectory;
}

void MacBank::saveSerializableFile(Serializable* object, const char* path) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) stop("serializable file failed to open for writing: %s\n", path);
  const std::string text = object->serialize("");
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // A full disk shows only here; reporting it keeps a lost save from passing as done.
  if (std::fclose(file) != 0 || !written) stop("serializable file failed to write: %s\n", path);
}

}  // namespace qel
