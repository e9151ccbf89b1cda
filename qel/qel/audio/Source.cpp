/*
 * Ties one voice to the player that was current when it was made. The constructor asks that player
 * for a handle, and the later calls pass the handle back to it, so a change of currentContext does
 * not move an existing source.
 */
#include "qel/audio/Source.h"

#include "qel/audio/Context.h"
#include "qel/audio/Player.h"
#include "qel/core/Stop.h"

namespace qel {

Source::Source() {
  // The qel:: is needed: inside the class, plain stop would find the member Source::stop().
  if (currentContext == nullptr) qel::stop("Attempt to create Source with no current context.\n");
  player = currentContext->player;
  if (player == nullptr) qel::stop("Attempt to make Source with no player.\n");
  handle = static_cast<int>(player->createSource());
}

Source::~Source() {
  // A handle is valid only above 0, so 0 from createSource stops the process here, not in the
  // constructor.
  if (handle <= 0) qel::stop("Attempt to destroy Source which was not initialized properly.\n");
  player->destroySource(static_cast<unsigned int>(handle));
}

bool Source::isPlaying() {
  return player->isSourcePlaying(static_cast<unsigned int>(handle));
}

bool Source::isPaused() {
  return player->isSourcePaused(static_cast<unsigned int>(handle));
}

void Source::setGain(double gain) {
  player->setSourceGain(static_cast<unsigned int>(handle), gain);
}

void Source::setPitch(double pitch) {
  player->setSourcePitch(static_cast<unsigned int>(handle), pitch);
}

void Source::setPan(double pan) {
  player->setSourcePan(static_cast<unsigned int>(handle), pan);
}

void Source::pause() {
  player->pauseSource(static_cast<unsigned int>(handle));
}

void Source::resume() {
  player->resumeSource(static_cast<unsigned int>(handle));
}

void Source::stop() {
  player->stopSource(static_cast<unsigned int>(handle));
}

}  // namespace qel
