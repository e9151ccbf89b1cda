#pragma once

#include <cstdint>
#include <vector>

namespace qel {

// Decodes a sound file of any kind libsndfile reads (FLAC, Ogg Vorbis, Opus,
// AIFF, MP3, ...) at path into interleaved signed 16-bit samples, which it
// returns. Outputs: size, the samples' byte count; format, AL_FORMAT_STEREO16
// for two channels, else AL_FORMAT_MONO16; sampleRate, frames per second.
// Stops the process when the file cannot be opened or read, has more than two
// channels, or decodes to more bytes than OpenAL takes in one buffer.
std::vector<std::int16_t> decodeAudioFile(const char* path, std::uint32_t* size, int* format,
                                          int* sampleRate);

}  // namespace qel
