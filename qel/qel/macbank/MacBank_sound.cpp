// PLACEHOLDER until the audio helper writes it.
#include "qel/Stop.h"
#include "qel/macbank/MacBank.h"

namespace qel {
void MacBank::loadSound(Sound*, const char*) { stop("loadSound: not built yet\n"); }
}  // namespace qel
