/*
 * Locates the program's data folder from the link to the running executable, so the working
 * directory matters only when that link cannot be read.
 */
#include "DataDirectory.h"

#include <filesystem>
#include <system_error>

std::string dataDirectory() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "share/qelview";
  return (program.parent_path().parent_path() / "share" / "qelview").string();
}

std::string progressFontPath() {
  return dataDirectory() + "/font.png";
}
