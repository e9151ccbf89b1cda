#pragma once

#include "qel/macbank/MacBank.h"

namespace qel {

// A file-system bank that also decodes image files (PNG, JPEG) into bitmaps.
class MacFileSystemBank : public MacBank {
 public:
  void initBitmapWithPath(Bitmap* bitmap, const char* path) override;
};

}  // namespace qel
