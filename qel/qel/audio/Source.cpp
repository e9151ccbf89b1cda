#include "qel/audio/Source.h"

#include "qel/audio/Context.h"
#include "qel/audio/Player.h"
#include "qel/core/Stop.h"

namespace qel {

Source::Source() {
  if (currentContext == nullptr) stop("Attempt to create Source with no current context.\n");
  player = currentContext->player;
  if (player == nullptr) stop("Attempt to make Source with no player.\n");
  handle = static_cast<int>(player->createSource());
}

Source::~Source() {
  if (handle <= 0) stop("Attempt to destroy Source which was not initialized properly.\n");
  player->destroySource(static_cast<unsigned int>(handle));
}

bool Source::isPlaying() {
  return player->isSourcePlaying(static_cast<unsigned int>(handle));
}

}  // namespace qel
