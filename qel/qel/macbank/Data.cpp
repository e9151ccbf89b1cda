#include "qel/macbank/Data.h"

#include <new>

#include "qel/core/Stop.h"

namespace qel {

Data::~Data() {
  delete[] bytes_;
}

void Data::allocate(std::uint64_t count) {
  delete[] bytes_;
  bytes_ = nullptr;
  size_ = 0;
  if (count == 0) return;
  // The engine throws nothing: a block too large for memory (a huge file) is a
  // clear stop, not an escaping exception.
  bytes_ = new (std::nothrow) unsigned char[count];
  if (bytes_ == nullptr)
    stop("Data: cannot allocate %llu bytes\n", static_cast<unsigned long long>(count));
  size_ = count;
}

}  // namespace qel
