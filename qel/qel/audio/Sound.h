#pragma once

#include <string>

#include "qel/audio/AudioData.h"
#include "qel/core/Serializable.h"

namespace qel {

class Player;
class Source;

// A described sound (type "Sound", keys "file" and "loop") that owns one
// sound buffer of a player. Make a context current first: the constructor
// takes that context's player, which is not owned and must outlive the
// sound. Load its samples (a bank's loadSound), set `source`, then play.
class Sound : public Serializable {
 public:
  // Stops the process when no context is current, it has no player, or the
  // player gives no valid sound handle.
  Sound();
  // Gives the handle back to the player; the source is not touched.
  ~Sound() override;

  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  // Both stop the process while `source` is null.
  void play(double gain);
  void stop();

  // Hands samples to the player (see Player::loadSoundData); data stays the
  // caller's.
  void loadSamples(int sampleRate, int sampleCount, int channels, int bytesPerSample,
                   const void* data);
  void loadAudioData(const AudioData& audio);

  // Reads only "file", "name" and "loop" (true when its integer is not 0);
  // every other key, "type" included, is ignored.
  void readEntry(const parse::Node& keyNode) override;
  // The base lines, then 'file' and, when looping, 'loop' : 1.
  std::string bodyText(const std::string& indent) const override;

  std::string file;
  Source* source = nullptr;  // not owned; set before play or stop
  bool loop = false;
  int handle = 0;
  Player* player = nullptr;  // the player that made handle
};

}  // namespace qel
