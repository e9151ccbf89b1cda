#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Notices when files change on disk: each file's modification time and
// size, or its absence, as last seen. Polled, so that it needs nothing of
// the platform beyond the file system.
class FileWatch {
 public:
  // Starts watching exactly these paths, as they are now.
  void watch(std::vector<std::string> paths);
  // Whether any watched file was changed, made, or removed since the last
  // call (or since watch); each change is reported once.
  bool changed();

 private:
  struct Stamp {
    bool exists = false;
    std::filesystem::file_time_type time;
    std::uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
  };
  static Stamp stampOf(const std::string& path);

  std::vector<std::string> paths_;
  std::vector<Stamp> stamps_;
};
