#pragma once

namespace qel {

// Seeds the C library's random() from the time of day, and rand() with a
// fixed seed, so that randomInt repeats its sequence after every call.
void seedRandom();

// A number from 0 to n - 1 drawn with rand(). n must not be 0.
int randomInt(int n);

}  // namespace qel
