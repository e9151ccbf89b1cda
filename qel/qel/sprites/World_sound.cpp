// The audio player, the pool of sources and playing sounds by name.
#include "qel/audio/Context.h"
#include "qel/audio/Player.h"
#include "qel/audio/Source.h"
#include "qel/core/Stop.h"
#include "qel/sprites/World.h"

namespace qel {

void World::initSound(Player* newPlayer) {
  if (soundInitialised) stop("Sound intted for world twice");
  // Sounds and the music keep the player that made them; it is destroyed
  // below.
  bool madeOnThisPlayer = music != nullptr;
  for (const Sound* sound : sounds) madeOnThisPlayer = madeOnThisPlayer || sound->player == player;
  require(!madeOnThisPlayer,
          "World %s: initSound after its sounds were read; call it before initialize.\n",
          name.c_str());
  // Sources give their handles back to the player that made them, while it
  // still exists; the pool is made again on the new player.
  const bool hadSources = !sources.empty();
  for (Source* source : sources) delete source;
  sources.clear();
  delete context;
  delete player;
  player = newPlayer;
  context = new Context(player);
  context->makeCurrent();
  soundInitialised = true;
  if (hadSources) initSources();
}

void World::initSources() {
  context->makeCurrent();
  for (int i = 0; i < numberOfSources; ++i) sources.push_back(new Source);
}

void World::playSound(const std::string& soundName, double gain) {
  if (sources.empty()) initSources();
  Sound* sound = findSound(soundName);
  if (!sound) return;
  for (Source* source : sources) {
    // A voice paused by name keeps its source until it is resumed or stopped.
    if (const auto voice = voices_.find(source); voice != voices_.end() && voice->second.paused)
      continue;
    if (source->isPlaying()) continue;
    sound->source = source;
    sound->play(gain * effectsVolume_);
    voices_[source] = {soundName, gain, false};
    return;
  }
}

template <class Act>
void World::eachVoiceOf(const std::string& soundName, Act act) {
  for (Source* source : sources) {
    const auto voice = voices_.find(source);
    if (voice != voices_.end() && voice->second.sound == soundName) act(*source, voice->second);
  }
}

void World::stopSound(const std::string& soundName) {
  eachVoiceOf(soundName, [](Source& source, Voice& voice) {
    source.stop();
    voice.paused = false;
  });
}

void World::pauseSound(const std::string& soundName) {
  eachVoiceOf(soundName, [](Source& source, Voice& voice) {
    if (!source.isPlaying()) return;
    source.pause();
    voice.paused = true;
  });
}

void World::resumeSound(const std::string& soundName) {
  eachVoiceOf(soundName, [](Source& source, Voice& voice) {
    if (!voice.paused) return;
    source.resume();
    voice.paused = false;
  });
}

void World::setEffectsVolume(double volume) {
  effectsVolume_ = volume;
  for (Source* source : sources) {
    const auto voice = voices_.find(source);
    if (voice != voices_.end()) source->setGain(voice->second.gain * volume);
  }
}

void World::setMasterVolume(double volume) {
  masterVolume_ = volume;
  context->makeCurrent();
  player->setMasterGain(volume);
}

}  // namespace qel
