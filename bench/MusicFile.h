#pragma once

#include <string>

namespace bench {

// The music the streaming benchmarks play: five minutes of Ogg Vorbis,
// stereo at 44.1 kHz, a slowly swelling chord with a little noise on each
// side so that the encoder has work and no stretch of it is silent (the
// quietest moment of the chord still carries the noise, so a run of zeros in
// what is played is a gap, never the music). Made once with libsndfile and
// kept in the build tree (QEL_BENCH_CACHE); later runs reuse it. Stops the
// process when the file cannot be written.
const std::string& musicFile();

constexpr int kMusicRate = 44100;
constexpr int kMusicSeconds = 300;

}  // namespace bench
