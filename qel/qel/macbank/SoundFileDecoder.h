#pragma once

#include <cstdint>
#include <vector>

namespace qel {

// Decodes a sound file of any kind libsndfile reads (FLAC, Ogg Vorbis, Opus,
// AIFF, CAF, W64, MP3, ...) at path into interleaved signed 16-bit samples at
// the file's level, which it returns: floating-point files are scaled (full
// scale is 1.0) and clipped, not truncated. Outputs: channels, and sampleRate
// in frames per second.
//
// The file is read in blocks up to the real end of its data; the length its
// header claims sizes nothing. Stops the process when the file cannot be
// opened or read, has more than two channels, decodes to more samples than a
// sound takes, or memory cannot hold them.
std::vector<std::int16_t> decodeAudioFile(const char* path, int* channels, int* sampleRate);

}  // namespace qel
