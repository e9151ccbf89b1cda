/*
 * Decodes an image through the virtual initBitmapWithPath, with textureLoading describing the
 * texture meanwhile, then fills the texture from the temporary bitmap.
 */
#include <utility>

#include "qel/image/Bitmap.h"
#include "qel/image/Texture2D.h"
#include "qel/macbank/MacBank.h"

namespace qel {

void MacBank::loadTexture(Texture2D* texture, const char* name) {
  Bitmap bitmap;
  const std::string object =
      texture->name.empty() ? texture->type : texture->type + " " + texture->name;
  const std::string outer = std::exchange(textureLoading, object);
  initBitmapWithPath(&bitmap, name);
  textureLoading = outer;
  texture->initWithBitmap(bitmap);
}

}  // namespace qel
