#pragma once

#include <set>
#include <string>
#include <vector>

#include "qel/audio/Player.h"
#include "qel/macbank/MacBank.h"

namespace qel::test {

// A player that plays nothing but keeps a log of what it was asked, and says a
// source plays from playSound until stopSource. Handles count up from 1.
class RecordingPlayer : public Player {
 public:
  int createContext() override;
  void destroyContext(int index) override;
  unsigned int createSource() override;
  void destroySource(unsigned int source) override;
  unsigned int createSound() override;
  void destroySound(unsigned int sound) override;
  void makeContextCurrent(int index) override;
  bool isSourcePlaying(unsigned int source) override;
  void stopSource(unsigned int source) override;
  void loadSoundData(unsigned int sound, int sampleRate, int sampleCount, int channels,
                     int bytesPerSample, const void* data) override;
  void playSound(unsigned int sound, unsigned int source, bool loop, double gain) override;

  // Handles made and not yet given back, of every kind.
  int liveHandles() const { return live; }

  std::vector<std::string> log;
  std::set<unsigned int> playing;

 private:
  void note(const std::string& what, unsigned int handle);
  unsigned int next = 0;
  int live = 0;
};

// A file-system bank that neither decodes nor uploads: it notes the names of
// the textures and sounds it is asked for and gives each texture a size, so
// that worlds can be read without OpenGL.
class RecordingBank : public MacBank {
 public:
  void loadTexture(Texture2D* texture, const char* name) override;
  void loadSound(Sound* sound, const char* name) override;
  void initBitmapWithPath(Bitmap* bitmap, const char* path) override;

  int textureWidth = 64;
  int textureHeight = 32;
  std::vector<std::string> textures;
  std::vector<std::string> soundFiles;
};

}  // namespace qel::test
