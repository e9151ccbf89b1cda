#pragma once

#include <cstdio>

namespace qel {

// The one way the engine ends the process on an error it cannot recover
// from: the message (printf-style, carrying its own line feed where it has
// one) goes to standard error, standard output is flushed so that earlier
// warnings come first and are not lost, and the process exits with status 1.
// Before the message, the explanation set with explainStopsWith, if any
// (while described files are read, their syntax findings: see
// DescribedFileReading).
[[noreturn]] void stop(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The same, for the few stops whose message belongs on another stream
// (standard output for the WAV size check).
[[noreturn]] void stopOn(std::FILE* stream, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Sets what every stop calls before its message (null: nothing). Kept apart
// from the stop itself, so that code using the stop needs nothing else.
void explainStopsWith(void (*explain)());

// A warning about bad data that the engine goes on after: "WARNING: " and the
// message (printf-style, carrying its own line feed) on standard output.
void warn(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A programmer error that must not pass in any build (unlike assert): when
// condition is false, stops with the message.
void require(bool condition, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace qel
