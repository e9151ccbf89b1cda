#include "WatchedBank.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "qel/parse/Checker.h"

void WatchedBank::note(const std::string& path) {
  if (std::find(files.begin(), files.end(), path) == files.end()) files.push_back(path);
}

void WatchedBank::loadSerializableFile(qel::Serializable* object, const char* name) {
  const std::string path = resolve(name);
  note(path);
  // A file that cannot be read is left to the engine, which names it.
  if (std::ifstream file{path, std::ios::binary}) {
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    for (const parse::Finding& finding : parse::Checker::check(text)) {
      std::fprintf(stderr, "%s\n", finding.describe(path).c_str());
      ++findings;
    }
  }
  MacFileSystemBank::loadSerializableFile(object, name);
}

void WatchedBank::initBitmapWithPath(qel::Bitmap* bitmap, const char* path) {
  note(resolve(path));
  MacFileSystemBank::initBitmapWithPath(bitmap, path);
}

void WatchedBank::loadSound(qel::Sound* sound, const char* name) {
  note(resolve(name));
  MacFileSystemBank::loadSound(sound, name);
}
