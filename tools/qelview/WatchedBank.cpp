/*
 * Each load override resolves the name, notes the path in `files`, and then hands the load to
 * MacFileSystemBank. Description text also goes through the parse checker, whose findings are
 * printed and added to `report` and `findings`. Nothing here clears those totals, so they grow
 * over the bank's life.
 */
#include "WatchedBank.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "qel/macbank/Data.h"
#include "qel/parse/Checker.h"

void WatchedBank::note(const std::string& path) {
  // Compares exact strings, so two spellings of one path would both be kept.
  if (std::find(files.begin(), files.end(), path) == files.end()) files.push_back(path);
}

void WatchedBank::check(const std::string& path, const char* text) {
  for (const parse::Finding& finding : parse::Checker::check(text)) {
    const std::string line = finding.describe(path);
    std::fprintf(stderr, "%s\n", line.c_str());
    report += line + "\n";
    ++findings;
  }
}

void WatchedBank::loadSerializableFile(qel::Serializable* object, const char* name) {
  const std::string path = resolve(name);
  note(path);
  // A file that cannot be read is left to the engine, which names it.
  qel::Data text;
  // The qualified call bypasses the override below, which would check the text too and so count
  // each finding twice.
  if (MacFileSystemBank::loadDescription(&text, name))
    check(path, reinterpret_cast<const char*>(text.bytes()));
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
  // Noted before the test for existence, so a missing image's path is in `files` too.
  note(resolve(path));
  // The bank draws it as a white square and says so on standard error.
  std::error_code error;
  if (!std::filesystem::is_regular_file(resolve(path), error)) {
    report += resolve(path) + ": no such image; drawn as a white square\n";
    ++missingImages;
  }
  MacFileSystemBank::initBitmapWithPath(bitmap, path);
}

void WatchedBank::loadSound(qel::Sound* sound, const char* name) {
  note(resolve(name));
  MacFileSystemBank::loadSound(sound, name);
}
