#include "qel/macbank/MacBank.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "qel/Serializable.h"
#include "qel/Stop.h"
#include "qel/macbank/Data.h"

namespace qel {

namespace {

// Reads the whole regular file at path into out, followed by one zero byte.
// Returns false when the file cannot be opened (a directory counts as one that
// cannot). The length is taken in 64 bits, so files over 2 GiB are read whole.
bool readWithTerminator(Data* out, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  struct stat info;
  if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
    std::fclose(file);
    return false;
  }
  const auto length = static_cast<std::uint64_t>(info.st_size);
  out->allocate(length + 1);
  const std::size_t read = std::fread(out->bytes(), 1, length, file);
  std::fclose(file);
  // A file that shrinks or fails while it is read would otherwise leave
  // uninitialised bytes counted as its content.
  if (read != length) stop("File could not be read whole: %s\n", path.c_str());
  out->bytes()[length] = 0;
  return true;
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
  object->deserialize(reinterpret_cast<const char*>(text.bytes()));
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
