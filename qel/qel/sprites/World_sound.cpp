// The audio player, the pool of sources and playing sounds by name.
#include "qel/audio/Context.h"
#include "qel/audio/Player.h"
#include "qel/audio/Source.h"
#include "qel/core/Stop.h"
#include "qel/sprites/World.h"

namespace qel {

void World::initSound(Player* newPlayer) {
  if (soundInitialised) stop("Sound intted for world twice");
  // Sounds keep the player that made them; it is destroyed below.
  for (const Sound* sound : sounds)
    require(sound->player != player,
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
    if (source->isPlaying()) continue;
    sound->source = source;
    sound->play(gain);
    return;
  }
}

}  // namespace qel
