/*
 * Ties one player context to an object's lifetime: construction acquires the index, destruction
 * returns it, and makeCurrent records the object in currentContext before switching the player.
 */
#include "qel/audio/Context.h"

#include "qel/audio/Player.h"
#include "qel/core/Stop.h"

namespace qel {

Context* currentContext = nullptr;

Context::Context(Player* player) : player(player) {
  index = player->createContext();
}

Context::~Context() {
  player->destroyContext(index);
  if (currentContext == this) currentContext = nullptr;
}

void Context::makeCurrent() {
  if (index < 1) stop("Attempt to make context current which was not initialized properly.\n");
  currentContext = this;
  player->makeContextCurrent(index);
}

}  // namespace qel
