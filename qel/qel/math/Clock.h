#pragma once

namespace qel {

// The time of day in seconds, to the microsecond. It jumps when the
// system's clock is set: use it for dates, not for frames.
double currentTime();

// Seconds on a clock that only ever goes forward at a steady rate
// (CLOCK_MONOTONIC), from an unspecified start, to the nanosecond: the clock
// for frame times and animations, which must not jump when the time of day
// is set. Differences of two readings are what mean something.
double steadyTime();

}  // namespace qel
