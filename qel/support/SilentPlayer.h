#pragma once

#include "qel/audio/Player.h"

namespace qel {

// The stub player's answers without its printed lines: for programs that
// load worlds with sounds but must need no audio device and stay quiet
// (benchmarks, headless snapshots). Every source is "playing", so nothing is
// ever played, and no queued sound ever finishes.
class SilentPlayer : public Player {
 public:
  int createContext() override { return 1; }
  void destroyContext(int) override {}
  unsigned int createSource() override { return 1; }
  void destroySource(unsigned int) override {}
  unsigned int createSound() override { return 1; }
  void destroySound(unsigned int) override {}
  void makeContextCurrent(int) override {}
  bool isSourcePlaying(unsigned int) override { return true; }
  void stopSource(unsigned int) override {}
  void loadSoundData(unsigned int, int, int, int, int, const void*) override {}
  void playSound(unsigned int, unsigned int, bool, double) override {}
  void setSourceGain(unsigned int, double) override {}
  void setSourcePitch(unsigned int, double) override {}
  void setSourcePan(unsigned int, double) override {}
  void pauseSource(unsigned int) override {}
  void resumeSource(unsigned int) override {}
  bool isSourcePaused(unsigned int) override { return false; }
  void queueSound(unsigned int, unsigned int) override {}
  unsigned int unqueueSound(unsigned int) override { return 0; }
  long long sourceFramesPlayed(unsigned int) override { return 0; }
  void setMasterGain(double) override {}
};

}  // namespace qel
