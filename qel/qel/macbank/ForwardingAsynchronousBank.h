#pragma once

#include "qel/macbank/AsynchronousBank.h"

namespace qel {

// An asynchronous bank that reads raw bytes and decodes images at once
// through the wrapped bank.
class ForwardingAsynchronousBank : public AsynchronousBank {
 public:
  using AsynchronousBank::AsynchronousBank;

  void loadData(Data* out, const char* name) override;
  void initBitmapWithPath(Bitmap* bitmap, const char* path) override;
};

}  // namespace qel
