/*
 * Polls by taking a fresh stamp of each path and comparing it with the one kept at the same index.
 */
#include "FileWatch.h"

void FileWatch::watch(std::vector<std::string> paths) {
  paths_ = std::move(paths);
  stamps_.clear();
  for (const std::string& path : paths_) stamps_.push_back(stampOf(path));
}

bool FileWatch::changed() {
  bool any = false;
  for (std::size_t i = 0; i < paths_.size(); ++i) {
    const Stamp now = stampOf(paths_[i]);
    if (now == stamps_[i]) continue;
    // Keeping the new stamp reports a change once; the loop runs on so that one call catches up
    // with every file.
    stamps_[i] = now;
    any = true;
  }
  return any;
}

// The size too: a file rewritten within the clock's resolution keeps its time.
FileWatch::Stamp FileWatch::stampOf(const std::string& path) {
  std::error_code error;
  Stamp stamp;
  stamp.time = std::filesystem::last_write_time(path, error);
  // A missing file gets the default stamp, so a file that stays missing counts as unchanged.
  if (error) return {};
  stamp.exists = true;
  stamp.size = std::filesystem::file_size(path, error);
  return stamp;
}
