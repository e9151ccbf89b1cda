#pragma once

namespace qel {

// The interface to an audio back end, on plain integer handles; valid context
// indices and handles are above 0.
//
// This base class is itself a complete back end that plays nothing: every
// operation prints one line beginning "Stub Player" on standard output and
// returns a fixed result (1 for every index and handle; every source is
// "playing", so a world using it never finds a free source; no source is
// paused, no queued sound is ever finished and no frame is played).
// OpenALPlayer is the real one.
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

  // What a game changes while a source plays; none of these starts or
  // stops it. Gain scales the source's level (1 as loaded); pitch its speed
  // and frequency (2 is an octave up in half the time); pan its place
  // between the speakers, -1 left, 0 middle, 1 right.
  virtual void setSourceGain(unsigned int source, double gain);
  virtual void setSourcePitch(unsigned int source, double pitch);
  virtual void setSourcePan(unsigned int source, double pan);
  // A paused source keeps its place; resumeSource plays it on from there
  // (a source that is stopped, or has never played, from its start).
  virtual void pauseSource(unsigned int source);
  virtual void resumeSource(unsigned int source);
  virtual bool isSourcePaused(unsigned int source);
  // Streaming: sounds queued on a source play one after the other, without
  // a gap, once resumeSource starts it. unqueueSound takes the first sound
  // that has finished playing off the queue and returns it, or 0 while none
  // has. A source is either queued or given one sound by playSound.
  virtual void queueSound(unsigned int source, unsigned int sound);
  virtual unsigned int unqueueSound(unsigned int source);
  // Frames played of the sound the source is at (for a queued source, the
  // first still on its queue).
  virtual long long sourceFramesPlayed(unsigned int source);
  // Scales everything the current context plays, at once.
  virtual void setMasterGain(double gain);
};

}  // namespace qel
