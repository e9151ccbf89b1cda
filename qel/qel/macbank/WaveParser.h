#pragma once

#include <cstdint>

#include "qel/AudioData.h"

namespace qel {

// Reads the canonical 44-byte WAV header (RIFF, WAVE, a 16-byte "fmt " chunk,
// then "data") from bytes[0, size) and describes the samples in out; out.data
// points into bytes. Odd formats, widths and rates are warned about and passed
// on; a header that cannot be read, a width below one byte, or a data chunk
// that runs past size stops the process. Never reads outside bytes[0, size).
void parseWave(AudioData* out, const unsigned char* bytes, std::uint64_t size);

// Returns when the four bytes at `at` equal `tag` (four characters); otherwise
// stops the process naming both.
void expectTag(const unsigned char* at, const char* tag);

}  // namespace qel
