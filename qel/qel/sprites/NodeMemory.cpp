#include "qel/sprites/NodeMemory.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

// The sanitizer rule of the parse tree's memory holds for nodes too.
#include "qel/parse/NodePool.h"

namespace qel {

namespace {

// At the start of each chunk: how many of its blocks are still given out.
struct Chunk {
  std::size_t live;
  std::size_t size;
};

// Before each block: its chunk, or null for a heap block of its own.
struct alignas(16) Header {
  Chunk* chunk;
};

constexpr std::size_t kAlign = 16;
constexpr std::size_t kChunkHeader = (sizeof(Chunk) + kAlign - 1) & ~(kAlign - 1);
// A small scene fits the first chunk; a large one goes on in huge pages.
constexpr std::size_t kFirstChunk = std::size_t(64) << 10;
constexpr std::size_t kFullChunk = std::size_t(2) << 20;
// Larger nodes (no engine node is) keep a heap block of their own.
constexpr std::size_t kLargestCut = std::size_t(64) << 10;

int readings = 0;
Chunk* current = nullptr;
char* next = nullptr;
char* end = nullptr;
bool firstChunkTaken = false;
std::size_t held = 0;

void freeChunk(Chunk* chunk) {
  held -= chunk->size;
  std::free(chunk);
}

void forgetCurrent() {
  current = nullptr;
  next = end = nullptr;
}

// The chunk under way is left to its blocks: it goes with the last of them.
void grow() {
  if (current && current->live == 0) freeChunk(current);
  const std::size_t size = firstChunkTaken ? kFullChunk : kFirstChunk;
  void* memory = size == kFullChunk ? std::aligned_alloc(kFullChunk, kFullChunk) : std::malloc(size);
  if (!memory) {
    forgetCurrent();
    throw std::bad_alloc();
  }
  if (size == kFullChunk) madvise(memory, size, MADV_HUGEPAGE);
  firstChunkTaken = true;
  held += size;
  current = new (memory) Chunk{0, size};
  next = static_cast<char*>(memory) + kChunkHeader;
  end = static_cast<char*>(memory) + size;
}

}  // namespace

NodeMemory::Reading::Reading() {
  ++readings;
}

// Between readings, a chunk whose nodes are all gone is not kept for the
// next, and the next begins with a small chunk again.
NodeMemory::Reading::~Reading() {
  if (--readings > 0) return;
  if (current && current->live == 0) {
    freeChunk(current);
    forgetCurrent();
  }
  if (!current) firstChunkTaken = false;
}

void* NodeMemory::allocate(std::size_t bytes) {
  if (!QEL_NODE_POOL_CHUNKS || readings == 0 || bytes > kLargestCut) {
    void* memory = std::malloc(sizeof(Header) + bytes);
    if (!memory) throw std::bad_alloc();
    return new (memory) Header{nullptr} + 1;
  }
  const std::size_t size = (sizeof(Header) + bytes + kAlign - 1) & ~(kAlign - 1);
  if (!current || size > static_cast<std::size_t>(end - next)) grow();
  Header* header = new (next) Header{current};
  next += size;
  ++current->live;
  return header + 1;
}

void NodeMemory::release(void* block) noexcept {
  if (!block) return;
  Header* header = static_cast<Header*>(block) - 1;
  Chunk* chunk = header->chunk;
  if (!chunk) return std::free(header);
  if (--chunk->live > 0) return;
  if (chunk != current) return freeChunk(chunk);
  // The chunk under way is empty: reading cuts it again from its start.
  if (readings > 0) {
    next = reinterpret_cast<char*>(chunk) + kChunkHeader;
    return;
  }
  freeChunk(chunk);
  forgetCurrent();
  firstChunkTaken = false;
}

std::size_t NodeMemory::heldBytes() {
  return held;
}

}  // namespace qel
