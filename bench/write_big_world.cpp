// Writes the big world of the benchmarks into a folder, for programs that
// load it from files (qelview --snapshot --frames):
//
//   write_big_world DIR
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "BigWorld.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 1;
  }
  std::error_code error;
  std::filesystem::create_directories(argv[1], error);
  if (error || !qel::bench::writeBigWorld(argv[1])) {
    std::fprintf(stderr, "Could not write the big world into %s\n", argv[1]);
    return 1;
  }
  std::printf("%s/world.txt\n", argv[1]);
  return 0;
}
