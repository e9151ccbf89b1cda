#pragma once

#include "qel/macbank/MacBank.h"

namespace qel {

// A file-system bank that also decodes image files (PNG, JPEG) into bitmaps.
class MacFileSystemBank : public MacBank {
 public:
  // Decodes the image at basePath + currentDirectory + path. One that cannot
  // be read or decoded gives a white 64 x 64 square and the message "Image
  // source failed for PATH (TYPE NAME of the texture loading it, when
  // loadTexture asked): tried FULL PATH".
  void initBitmapWithPath(Bitmap* bitmap, const char* path) override;
};

}  // namespace qel
