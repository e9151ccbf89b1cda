/*
 * Ends the process with a formatted message, or prints a warning and goes on. The stopping
 * functions differ only in stream and condition and meet in one helper, which runs a hook held in
 * a file-wide pointer before the message.
 */
#include "qel/core/Stop.h"

#include <cstdarg>
#include <cstdlib>

namespace qel {

namespace {

void (*explanation)() = nullptr;

[[noreturn]] void stopWith(std::FILE* stream, const char* format, std::va_list args) {
  // Warnings printed before the stop come first when both streams share a pipe.
  std::fflush(stdout);
  // The pointer stays set while the hook runs, so a hook must not itself stop the process.
  if (explanation) explanation();
  std::vfprintf(stream, format, args);
  std::fflush(stream);
  std::exit(1);
}

}  // namespace

void explainStopsWith(void (*explain)()) {
  explanation = explain;
}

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

void warn(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::fputs("WARNING: ", stdout);
  std::vprintf(format, args);
  va_end(args);
}

void require(bool condition, const char* format, ...) {
  if (condition) return;
  std::va_list args;
  va_start(args, format);
  stopWith(stderr, format, args);
}

}  // namespace qel
