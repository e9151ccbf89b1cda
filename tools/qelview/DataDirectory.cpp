/*
 * Finds the data folder by following Linux's /proc link to the running program, and falls back to
 * the bare build-time path when that link cannot be read.
 */
#include "DataDirectory.h"

#include <filesystem>
#include <system_error>

std::string dataDirectory() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return QELVIEW_DATA_FROM_BIN;
  return (program.parent_path() / QELVIEW_DATA_FROM_BIN).lexically_normal().string();
}

std::string progressFontPath() {
  return dataDirectory() + "/font.png";
}
