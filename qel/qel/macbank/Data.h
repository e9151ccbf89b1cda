#pragma once

#include <cstdint>

namespace qel {

// A byte buffer that owns its block. Not copyable.
class Data {
 public:
  Data() = default;
  Data(const Data&) = delete;
  Data& operator=(const Data&) = delete;
  virtual ~Data();

  // Frees the block held, if any, and allocates an uninitialised block of
  // count bytes (none when count is 0). A block that memory cannot hold is a
  // fatal stop ("Data: cannot allocate <count> bytes").
  void allocate(std::uint64_t count);

  unsigned char* bytes() const { return bytes_; }
  std::uint64_t size() const { return size_; }

 private:
  std::uint64_t size_ = 0;
  unsigned char* bytes_ = nullptr;
};

}  // namespace qel
