/*
 * Puts a recording step before the ordinary bank's loading. Each loading override notes the
 * resolved path first, so a file that then fails to load is listed too, and passes the name it was
 * given on to MacFileSystemBank. Descriptions also go through the parser's checker, whose findings
 * are printed to stderr and counted.
 */
#include "WatchedBank.h"

#include <algorithm>
#include <cstdio>

#include "qel/macbank/Data.h"
#include "qel/parse/Checker.h"

void WatchedBank::note(const std::string& path) {
  // A path is listed once however often it is loaded, in order of first use.
  if (std::find(files.begin(), files.end(), path) == files.end()) files.push_back(path);
}

void WatchedBank::check(const std::string& path, const char* text) {
  for (const parse::Finding& finding : parse::Checker::check(text)) {
    std::fprintf(stderr, "%s\n", finding.describe(path).c_str());
    ++findings;
  }
}

void WatchedBank::loadSerializableFile(qel::Serializable* object, const char* name) {
  const std::string path = resolve(name);
  note(path);
  // A file that cannot be read is left to the engine, which names it.
  qel::Data text;
  if (MacFileSystemBank::loadDescription(&text, name))
    check(path, reinterpret_cast<const char*>(text.bytes()));
  // The text read above serves only the check; the base class gets the name, not that text.
  MacFileSystemBank::loadSerializableFile(object, name);
}

bool WatchedBank::loadDescription(qel::Data* out, const char* name) {
  const std::string path = resolve(name);
  note(path);
  if (!MacFileSystemBank::loadDescription(out, name)) return false;
  check(path, reinterpret_cast<const char*>(out->bytes()));
  return true;
}

void WatchedBank::initBitmapWithPath(qel::Bitmap* bitmap, const char* path) {
  note(resolve(path));
  MacFileSystemBank::initBitmapWithPath(bitmap, path);
}

void WatchedBank::loadSound(qel::Sound* sound, const char* name) {
  note(resolve(name));
  MacFileSystemBank::loadSound(sound, name);
}
