#pragma once

#include <cstddef>

namespace parse {

// Memory for parse nodes, which come and go by the million when a large
// text is parsed: blocks are cut from 2 MB chunks (huge pages where the
// system offers them) one after another, and a chunk goes back to the
// system when its last block is freed. Any block may be freed at any time,
// from any thread. Each thread keeps at most the chunk it is cutting.
class NodePool {
 public:
  // size must be the same for every block.
  static void* allocate(std::size_t size);
  static void release(void* block);
};

}  // namespace parse
