/*
 * Measures and caps the calling process's own memory through procfs and the resource-limit calls.
 */
#include "MemoryCap.h"

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

namespace qel::test {

void capAddressSpace(std::size_t extraBytes) {
  std::size_t pages = 0;
  // The first statm field is the total virtual size in pages.
  std::ifstream("/proc/self/statm") >> pages;
  const rlim_t limit = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + extraBytes;
  const rlimit cap{limit, limit};
  setrlimit(RLIMIT_AS, &cap);
}

std::size_t peakResidentBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux reports ru_maxrss in kilobytes.
  return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}

}  // namespace qel::test
