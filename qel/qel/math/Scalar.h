#pragma once

#include <cmath>
#include <cstdint>

namespace qel {

inline double min(double a, double b) {
  return a < b ? a : b;
}
inline double max(double a, double b) {
  return a > b ? a : b;
}

// x brought into [low, high]; low wins when the bounds cross.
inline double clamp(double x, double low, double high) {
  return max(low, min(high, x));
}

// The remainder of a by b, in the range of b's sign: wrap(-1, 360) is 359.
inline double wrap(double a, double b) {
  return std::fmod(std::fmod(a, b) + b, b);
}

// 0 below 0, 1 above 1, and 3x^2 - 2x^3 between.
inline double smoothStep(double x) {
  if (x > 1) return 1;
  if (x < 0) return 0;
  return x * x * (3 - 2 * x);
}

// A component in [0, 1] as a byte: 256x truncated, clamped to 0..255, so 1.0
// gives 255 and 0.5 gives 128. Not-a-number gives 0.
inline std::uint8_t toByte(double x) {
  // Clamped while still a double: converting an out-of-range or NaN double to
  // an integer is undefined.
  const double scaled = std::trunc(256 * x);
  if (!(scaled > 0)) return 0;
  if (scaled > 255) return 255;
  return static_cast<std::uint8_t>(scaled);
}

}  // namespace qel
