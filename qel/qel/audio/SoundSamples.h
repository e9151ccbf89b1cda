#pragma once

#include <cstdint>
#include <memory>

#include "qel/audio/AudioData.h"

namespace qel {

// A sound file's samples made into what every player takes: 8-bit unsigned
// and 16-bit signed integers pass as they are, and so do 32-bit floats (a
// player without floats converts them itself); 24- and 32-bit integers, u-law
// and a-law become 16-bit integers, 64-bit floats 32-bit ones.
class SoundSamples {
 public:
  // file describes samples coded as `encoding` that lie inside `buffer`, a
  // writable block the caller owns and no longer needs as it is: the
  // conversions that shrink the samples are written over them, so nothing
  // the size of the sound is allocated. u-law and a-law, which grow, are
  // written to a block of this object's own; when memory cannot hold it the
  // process stops naming `name`. The buffer must outlive this object.
  SoundSamples(const AudioData& file, SampleEncoding encoding, unsigned char* buffer,
               const char* name);

  SoundSamples(const SoundSamples&) = delete;
  SoundSamples& operator=(const SoundSamples&) = delete;

  const AudioData& audio() const { return audio_; }

  // A float sample (full scale 1.0) as a 16-bit one, rounded and clipped;
  // NaN gives the negative limit.
  static std::int16_t toInt16(float sample);

 private:
  AudioData audio_;
  std::unique_ptr<std::int16_t[]> expanded_;
};

}  // namespace qel
