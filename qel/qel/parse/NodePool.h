#pragma once

#include <cstddef>

namespace parse {

// Memory for parse nodes, which come and go by the million when a large
// text is parsed: blocks are cut from 2 MB chunks (huge pages where the
// system offers them) one after another, and a chunk is free again when its
// last block is freed. Any block may be freed at any time, from any thread.
// Each thread keeps at most the chunk it is cutting; free chunks are kept
// for the next parse up to a bound (kKeptChunks), so that parsing a large
// text again costs no fresh pages, and the rest go back to the system.
class NodePool {
 public:
  static constexpr std::size_t kKeptChunks = 32;

  // size must be the same for every block.
  static void* allocate(std::size_t size);
  static void release(void* block);

  // Frees many blocks with one update per run of blocks from the same chunk
  // (a tree is mostly freed in the order it was cut). Every block passed to
  // release is freed by the time the Releaser is destroyed.
  class Releaser {
   public:
    Releaser() = default;
    ~Releaser();
    Releaser(const Releaser&) = delete;
    Releaser& operator=(const Releaser&) = delete;

    void release(void* block);

   private:
    void flush();

    void* chunk_ = nullptr;
    std::size_t count_ = 0;
  };
};

}  // namespace parse
