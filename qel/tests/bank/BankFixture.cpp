/*
 * Gives bank tests a temporary directory to use as base, with helpers that write and read files
 * byte for byte.
 */
#include "BankFixture.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>

namespace qel::test {

void BankFixture::SetUp() {
  std::string pattern = testing::TempDir() + "qelbank-XXXXXX";
  // mkdtemp fills in the X's in place, so pattern names the directory only from here on.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  dir = pattern;
  bank.basePath = pattern + "/";
}

void BankFixture::TearDown() {
  std::filesystem::remove_all(dir);
}

void BankFixture::writeFile(const std::string& relative, std::string_view bytes) const {
  const std::filesystem::path path = dir / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(bytes.data(), bytes.size());
}

std::string BankFixture::readFile(const std::filesystem::path& path) const {
  std::ostringstream bytes;
  bytes << std::ifstream(path, std::ios::binary).rdbuf();
  return bytes.str();
}

}  // namespace qel::test
