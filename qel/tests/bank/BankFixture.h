#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "qel/macbank/MacFileSystemBank.h"

namespace qel::test {

// A bank whose basePath is a fresh temporary directory, removed afterwards.
class BankFixture : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes bytes to the file at the path relative to the directory, creating
  // the directories on the way.
  void writeFile(const std::string& relative, std::string_view bytes) const;
  std::string readFile(const std::filesystem::path& path) const;

  std::filesystem::path dir;
  MacFileSystemBank bank;
};

}  // namespace qel::test
