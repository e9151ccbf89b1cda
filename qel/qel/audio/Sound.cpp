/*
 * Ties a described sound to one buffer of the current context's player. The constructor obtains
 * the handle, loadSamples fills it, and play and stop act through the source set by the owner; the
 * destructor gives the handle back. readEntry and bodyText carry the description, which loads no
 * samples by itself.
 */
#include "qel/audio/Sound.h"

#include "qel/audio/Context.h"
#include "qel/audio/Player.h"
#include "qel/audio/Source.h"
#include "qel/core/Literals.h"
#include "qel/core/Stop.h"
#include "qel/parse/Node.h"

namespace qel {

Sound::Sound() {
  type = "Sound";
  // Written qel::stop because the member stop() would otherwise hide the function that ends the
  // process.
  if (currentContext == nullptr) qel::stop("Attempt to create Sound with no current context.\n");
  player = currentContext->player;
  if (player == nullptr) qel::stop("Attempt to create Sound with no player set.\n");
  // Handles are unsigned in the player but int here, so one too large for an int turns negative
  // and is refused along with 0.
  handle = static_cast<int>(player->createSound());
  if (handle <= 0) qel::stop("Player failed to create sound.\n");
}

Sound::~Sound() {
  if (handle <= 0) qel::stop("Attempt to destroy Sound which was not initialized properly.\n");
  player->destroySound(static_cast<unsigned int>(handle));
}

void Sound::play(double gain) {
  if (source == nullptr) qel::stop("Attempt to play Sound with no source.\n");
  player->playSound(static_cast<unsigned int>(handle), static_cast<unsigned int>(source->handle),
                    loop, gain);
}

void Sound::stop() {
  if (source == nullptr) qel::stop("Attempt to stop Sound with no source.\n");
  // Stops whatever the source is playing, even if another sound has been started on it since.
  player->stopSource(static_cast<unsigned int>(source->handle));
}

void Sound::loadSamples(int sampleRate, int sampleCount, int channels, int bytesPerSample,
                        const void* data) {
  if (player == nullptr) qel::stop("Attempt to load sound with no player.");
  player->loadSoundData(static_cast<unsigned int>(handle), sampleRate, sampleCount, channels,
                        bytesPerSample, data);
}

void Sound::loadAudioData(const AudioData& audio) {
  loadSamples(audio.sampleRate, audio.sampleCount, audio.channels, audio.bytesPerSample,
              audio.data);
}

void Sound::readEntry(const parse::Node& keyNode) {
  const std::string_view key = keyNode.stringValue();
  const parse::Node& value = *keyNode.valueNode();
  if (key == "file") {
    file = value.stringValue();
  } else if (key == "name") {
    name = value.stringValue();
  } else if (key == "loop") {
    loop = value.intValue() != 0;
  }
}

std::string Sound::bodyText(const std::string& indent) const {
  std::string text = Serializable::bodyText(indent);
  // Escaped, unlike a raw copy, so that any file name reads back unchanged.
  text += entryLine(indent, "file", quoteString(file, '\''));
  // Written only when on, because a new Sound has loop off and a missing key leaves it so.
  if (loop) text += entryLine(indent, "loop", formatInt(1));
  return text;
}

}  // namespace qel
