/*
 * Sizes the buffer from fstat on the open file, so the type and length checked belong to the file
 * that is read.
 */
#include "qel/macbank/WholeFile.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>

#include "qel/macbank/Data.h"

namespace qel {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

WholeFile readWholeFile(const std::string& path, Data* out) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  struct stat info {};
  // Opening a directory for reading can succeed, so the handle alone proves nothing.
  if (!file || fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode)) {
    return WholeFile::NotFound;
  }
  const auto length = static_cast<std::uint64_t>(info.st_size);
  out->allocate(length + 1);
  if (std::fread(out->bytes(), 1, length, file.get()) != length) return WholeFile::Short;
  out->bytes()[length] = 0;
  return WholeFile::Read;
}

}  // namespace qel
