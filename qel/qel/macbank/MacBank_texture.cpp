#include "qel/Bitmap.h"
#include "qel/Texture2D.h"
#include "qel/macbank/MacBank.h"

namespace qel {

void MacBank::loadTexture(Texture2D* texture, const char* name) {
  Bitmap bitmap;
  initBitmapWithPath(&bitmap, name);
  texture->initWithBitmap(bitmap);
}

}  // namespace qel
