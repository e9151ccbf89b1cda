#pragma once

namespace qel {

// The interface to an audio back end, on plain integer handles; valid context
// indices and handles are above 0.
//
// This base class is itself a complete back end that plays nothing: every
// operation prints one line beginning "Stub Player" on standard output and
// returns a fixed result (1 for every index and handle; every source is
// "playing", so a world using it never finds a free source). OpenALPlayer
// is the real one.
class Player {
 public:
  virtual ~Player() {}

  virtual int createContext();
  virtual void destroyContext(int index);
  virtual unsigned int createSource();
  virtual void destroySource(unsigned int source);
  virtual unsigned int createSound();
  virtual void destroySound(unsigned int sound);
  virtual void makeContextCurrent(int index);
  virtual bool isSourcePlaying(unsigned int source);
  virtual void stopSource(unsigned int source);
  // data holds sampleCount samples of bytesPerSample bytes each (8-bit
  // unsigned or 16-bit signed integers, or 32-bit floats), channels
  // interleaved (each channel's sample counts), at sampleRate per channel.
  // The player copies what it keeps; data stays the caller's.
  virtual void loadSoundData(unsigned int sound, int sampleRate, int sampleCount, int channels,
                             int bytesPerSample, const void* data);
  virtual void playSound(unsigned int sound, unsigned int source, bool loop, double gain);
};

}  // namespace qel
