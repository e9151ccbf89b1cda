#pragma once

#include <cstddef>
#include <cstdint>

// Sanitizer builds give every block its own allocation, so that a stray
// access is caught at the block it concerns.
#if defined(__SANITIZE_ADDRESS__)
#define QEL_NODE_POOL_CHUNKS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QEL_NODE_POOL_CHUNKS 0
#endif
#endif
#ifndef QEL_NODE_POOL_CHUNKS
#define QEL_NODE_POOL_CHUNKS 1
#endif

namespace parse {

// The memory of one parse tree: nodes, lists of children and strings are cut
// one after another from chunks that belong to this pool alone, and all of
// it goes back to the system when the pool is destroyed or cleared. Chunks
// grow from a few kilobytes to 2 MB (huge pages where the system offers
// them); the large ones are mapped from the system directly, so that freeing
// a tree lowers the resident size at once instead of leaving holes in the
// heap. A virtual machine may hand out huge pages that it must first fetch
// from its host, at 4 ms each where 512 small pages populated at once take
// 0.6 ms: once a huge page comes that slowly, the rest of the tree takes
// small pages. One thread at a time.
class NodePool {
 public:
  NodePool() = default;
  ~NodePool() { clear(); }
  NodePool(const NodePool&) = delete;
  NodePool& operator=(const NodePool&) = delete;

  // Memory for bytes, aligned for any node field; valid until clear().
  void* allocate(std::size_t bytes) {
    next_ = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(next_) + kAlign - 1) &
                                    ~std::uintptr_t(kAlign - 1));
    return allocateChars(bytes);
  }
  // Memory for bytes without alignment, for the bytes of strings, which
  // then lie packed; valid until clear().
  char* allocateChars(std::size_t bytes) {
    if (!QEL_NODE_POOL_CHUNKS || bytes > static_cast<std::size_t>(end_ - next_)) grow(bytes);
    char* block = next_;
    next_ += bytes;
    return block;
  }
  template <class T>
  T* allocateArray(std::size_t count) {
    return static_cast<T*>(allocate(count * sizeof(T)));
  }

  // Gives back the whole pages at the end of the last chunk that no block
  // uses, once a tree is built; a later block takes a new chunk.
  void trimLast();
  // Gives every chunk back; the pool starts afresh.
  void clear();

  // What all pools of the process hold from the system now, in bytes.
  static std::size_t heldBytes();

 private:
  static constexpr std::size_t kAlign = 8;
  struct Chunk;

  void grow(std::size_t bytes);

  Chunk* last_ = nullptr;
  char* next_ = nullptr;
  char* end_ = nullptr;
  std::size_t nextSize_ = 0;
  bool smallPages_ = false;  // a huge page came cold
};

}  // namespace parse
