#pragma once

#include <string>
#include <vector>

#include "qel/macbank/MacFileSystemBank.h"

// The file-system bank that qelview loads through: it prints every finding
// of the description text it reads (the world and the description files it
// names; "PATH:LINE:COLUMN: ..." on standard error), and notes the path of every file it
// reads (descriptions, images, sounds), so that qelview can watch them.
class WatchedBank : public qel::MacFileSystemBank {
 public:
  void loadSerializableFile(qel::Serializable* object, const char* name) override;
  bool loadDescription(qel::Data* out, const char* name) override;
  void initBitmapWithPath(qel::Bitmap* bitmap, const char* path) override;
  void loadSound(qel::Sound* sound, const char* name) override;

  // Resolved paths, in the order first read, each once.
  std::vector<std::string> files;
  // Findings printed so far.
  int findings = 0;
  // Images named that are not there (each drawn as a white square).
  int missingImages = 0;
  // What a person looking at the world should know, a line each: the
  // findings, and each image that could not be read (drawn as a white
  // square).
  std::string report;

 protected:
  void note(const std::string& path);
  void check(const std::string& path, const char* text);
};
