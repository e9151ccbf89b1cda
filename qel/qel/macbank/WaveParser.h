#pragma once

#include <cstdint>

#include "qel/audio/AudioData.h"

namespace qel {

// Reads a WAV file held in bytes[0, size), describes its samples in out
// (out.data points into bytes) and returns how they are coded; name, the
// file's path, is given in the messages about what cannot be played.
//
// A file in the canonical 44-byte layout ("fmt " at offset 12, "data" at 36)
// is read at fixed offsets, with that layout's messages: odd formats, widths
// and rates are reported and passed on. Any other file is read by walking its
// chunks: a format chunk of 16 bytes or more (WAVE_FORMAT_EXTENSIBLE included)
// and the data chunk are found wherever they are, every other chunk is
// skipped. The sample count is rounded down to whole frames.
//
// Stops the process when the header cannot be read, a width is below one
// byte, the data runs past size, or the samples are coded in a way no
// conversion makes playable (anything but integers of 1 to 4 bytes, floats of
// 4 or 8 bytes, and 8-bit u-law or a-law). Never reads outside bytes[0, size).
SampleEncoding parseWave(AudioData* out, const unsigned char* bytes, std::uint64_t size,
                         const char* name);

// Returns when the four bytes at `at` equal `tag` (four characters); otherwise
// stops the process naming both and the file, `name`.
void expectTag(const unsigned char* at, const char* tag, const char* name);

}  // namespace qel
