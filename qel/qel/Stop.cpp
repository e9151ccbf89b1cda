/*
 * Formats a printf-style message to a stream and ends the process with status 1, so control does
 * not come back to the caller; stop writes to stderr, stopOn to the stream given.
 */
#include "qel/Stop.h"

#include <cstdarg>
#include <cstdlib>

namespace qel {

namespace {

[[noreturn]] void stopWith(std::FILE* stream, const char* format, std::va_list args) {
  std::vfprintf(stream, format, args);
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(1);
}

}  // namespace

void stop(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  stopWith(stderr, format, args);
}

void stopOn(std::FILE* stream, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  stopWith(stream, format, args);
}

}  // namespace qel
