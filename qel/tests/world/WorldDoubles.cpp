/*
 * Stands in for sound output and file loading in tests, leaving logs, name lists and a count of
 * live handles to check instead of real effects.
 */
#include "WorldDoubles.h"

#include "qel/image/Texture2D.h"

namespace qel::test {

// Entries read like "source created 2".
void RecordingPlayer::note(const std::string& what, unsigned int handle) {
  log.push_back(what + " " + std::to_string(handle));
}

int RecordingPlayer::createContext() {
  ++live;
  // The counter is shared by contexts, sources and sounds, so no two handles are equal whatever
  // their kind: a context 1 may be followed by a source 2.
  note("context created", ++next);
  return static_cast<int>(next);
}

void RecordingPlayer::destroyContext(int index) {
  --live;
  note("context destroyed", static_cast<unsigned int>(index));
}

unsigned int RecordingPlayer::createSource() {
  ++live;
  note("source created", ++next);
  return next;
}

void RecordingPlayer::destroySource(unsigned int source) {
  --live;
  note("source destroyed", source);
}

unsigned int RecordingPlayer::createSound() {
  ++live;
  note("sound created", ++next);
  return next;
}

void RecordingPlayer::destroySound(unsigned int sound) {
  --live;
  note("sound destroyed", sound);
}

void RecordingPlayer::makeContextCurrent(int) {}

bool RecordingPlayer::isSourcePlaying(unsigned int source) {
  return playing.count(source) != 0;
}

void RecordingPlayer::stopSource(unsigned int source) {
  // Leaves no log entry, and stopping a source that is not playing changes nothing.
  playing.erase(source);
}

void RecordingPlayer::loadSoundData(unsigned int sound, int, int, int, int, const void*) {
  note("sound data loaded", sound);
}

void RecordingPlayer::playSound(unsigned int sound, unsigned int source, bool, double) {
  playing.insert(source);
  note("sound " + std::to_string(sound) + " played on", source);
}

void RecordingBank::loadTexture(Texture2D* texture, const char* name) {
  textures.push_back(name);
  // Nothing is decoded, yet code that derives frames from the texture's size needs one.
  texture->width = textureWidth;
  texture->height = textureHeight;
}

void RecordingBank::loadSound(Sound*, const char* name) {
  soundFiles.push_back(name);
}

void RecordingBank::initBitmapWithPath(Bitmap*, const char*) {}

}  // namespace qel::test
