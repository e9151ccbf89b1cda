// PLACEHOLDER until the image helper writes it.
#include "qel/Stop.h"
#include "qel/macbank/MacBank.h"
#include "qel/macbank/MacFileSystemBank.h"

namespace qel {
void MacBank::loadTexture(Texture2D*, const char*) { stop("loadTexture: not built yet\n"); }
void MacFileSystemBank::initBitmapWithPath(Bitmap*, const char*) { stop("initBitmapWithPath: not built yet\n"); }
}  // namespace qel
