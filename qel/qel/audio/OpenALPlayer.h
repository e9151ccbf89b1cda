#pragma once

#include <AL/alc.h>

#include <map>
#include <set>
#include <utility>

#include "qel/audio/Player.h"

namespace qel {

// The Player that really plays, through OpenAL. Source handles are OpenAL
// source names and sound handles OpenAL buffer names; context indices are
// keys into this player's own table, reused from 1 upward once freed.
//
// Every context of every OpenALPlayer in the process shares one device,
// opened by the first createContext and closed by the last destroyContext.
// Sources and buffers belong to the OpenAL context current when they were
// made, so keep the right context current.
//
// When no device can be opened, the player says so once ("WARNING: ..." on
// standard output) and its contexts are silent: their sources and sounds get
// handles of their own, take samples and play nothing, and no source is ever
// playing.
class OpenALPlayer : public Player {
 public:
  struct ContextInfo {
    ALCdevice* device;
    ALCcontext* context;
  };

  // Forgets the table without touching OpenAL: contexts not destroyed stay
  // open, and so does the device.
  ~OpenALPlayer() override = default;

  int createContext() override;
  void destroyContext(int index) override;
  unsigned int createSource() override;
  void destroySource(unsigned int source) override;
  unsigned int createSound() override;
  // First takes the buffer off every source of the current context that
  // holds it (stopping it), so that OpenAL really frees it.
  void destroySound(unsigned int sound) override;
  void makeContextCurrent(int index) override;
  bool isSourcePlaying(unsigned int source) override;
  void stopSource(unsigned int source) override;
  // Stops the process, describing the samples, when OpenAL refuses them; an
  // error left by an earlier OpenAL call is not taken for this one's. Floats
  // go to OpenAL as 16-bit integers where it has no float formats.
  void loadSoundData(unsigned int sound, int sampleRate, int sampleCount, int channels,
                     int bytesPerSample, const void* data) override;
  void playSound(unsigned int sound, unsigned int source, bool loop, double gain) override;
  void setSourceGain(unsigned int source, double gain) override;
  void setSourcePitch(unsigned int source, double pitch) override;
  // A mono source is placed on a half circle in front of the listener; a
  // stereo one has both its channels turned towards that side (AL_EXT_STEREO_ANGLES).
  void setSourcePan(unsigned int source, double pan) override;
  void pauseSource(unsigned int source) override;
  void resumeSource(unsigned int source) override;
  bool isSourcePaused(unsigned int source) override;
  void queueSound(unsigned int source, unsigned int sound) override;
  unsigned int unqueueSound(unsigned int source) override;
  long long sourceFramesPlayed(unsigned int source) override;
  void setMasterGain(double gain) override;

  // A silent context (no device could be opened) has null device and context.
  std::map<int, ContextInfo> contexts;

  // The shared device (null while no context is open) and its context count.
  static ALCdevice* device;
  static int deviceUsers;

 private:
  // Sources made through this player, with the context they belong to.
  std::set<std::pair<ALCcontext*, unsigned int>> sources_;
  // Whether the context made current last is a silent one.
  bool silent_ = false;
  unsigned int silentHandles_ = 0;
};

// The OpenAL format for samples of this many channels (1, 2, 4, 6, 7 or 8,
// else the process stops) and bytes per sample (4 is taken as float, with a
// warning; 2 and 1 as integers; any other width names a format without a
// width, which OpenAL does not know, giving 0). Looked up by name, so an
// extension format is 0 where OpenAL lacks it.
int formatFor(int channels, int bytesPerSample);

}  // namespace qel
