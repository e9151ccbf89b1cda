#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "FileWatch.h"

namespace {

namespace fs = std::filesystem;

class FileWatchTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(folder);
    fs::create_directories(folder);
    write(a, "one");
  }
  void TearDown() override { fs::remove_all(folder); }

  static void write(const fs::path& path, const char* text) { std::ofstream(path) << text; }

  // One folder per process: CTest runs the tests of this fixture side by side.
  fs::path folder =
      fs::temp_directory_path() / ("qelview_file_watch_test_" + std::to_string(getpid()));
  fs::path a = folder / "a.txt";
  fs::path b = folder / "b.txt";
  FileWatch watch;
};

// Each change is told once; times are set by hand, as a rewrite within the
// file system's clock resolution would leave them.
TEST_F(FileWatchTest, TellsEachChangeOnce) {
  watch.watch({a.string(), b.string()});
  EXPECT_FALSE(watch.changed());

  const auto time = fs::last_write_time(a);
  fs::last_write_time(a, time + std::chrono::seconds(1));
  EXPECT_TRUE(watch.changed());
  EXPECT_FALSE(watch.changed());

  write(a, "two!");  // a new size at the same time
  fs::last_write_time(a, time + std::chrono::seconds(1));
  EXPECT_TRUE(watch.changed());

  write(b, "new");  // made
  EXPECT_TRUE(watch.changed());
  fs::remove(a);  // removed
  EXPECT_TRUE(watch.changed());
  EXPECT_FALSE(watch.changed());
}

TEST_F(FileWatchTest, WatchesOnlyWhatItIsGiven) {
  watch.watch({b.string()});
  write(a, "changed, but not watched");
  EXPECT_FALSE(watch.changed());
  watch.watch({});
  write(b, "made, but no longer watched");
  EXPECT_FALSE(watch.changed());
}

}  // namespace
