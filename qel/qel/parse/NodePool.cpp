#include "qel/parse/NodePool.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace parse {

namespace {

// A small text's tree fits the first chunk; a large one's reaches full-size
// chunks after a few doublings.
constexpr std::size_t kFirstChunk = std::size_t(4) << 10;
// One huge page: a large tree then costs one page fault per 2 MB.
constexpr std::size_t kFullChunk = std::size_t(2) << 20;
// From this size on chunks are mapped, so that they leave no hole in the
// heap when they are freed. Chunks grow from the largest heap one straight
// to a huge page: on a virtual machine a page fault costs as much as
// parsing a few kilobytes, and 4 KB pages would take one every 40 nodes.
constexpr std::size_t kMappedChunk = std::size_t(256) << 10;

std::atomic<std::size_t> held{0};

void* mapAligned(std::size_t size) {
  // Twice the size, so that an aligned chunk lies inside; the rest is
  // given back.
  void* mapped = mmap(nullptr, 2 * size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto address = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (address + size - 1) & ~(size - 1);
  if (aligned > address) munmap(mapped, aligned - address);
  const std::uintptr_t tail = aligned + size;
  munmap(reinterpret_cast<void*>(tail), address + 2 * size - tail);
  madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

void* map(std::size_t size) {
  if (size == kFullChunk) return mapAligned(size);
  void* mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  return mapped;
}

}  // namespace

struct NodePool::Chunk {
  Chunk* previous;
  std::size_t size;
};

void NodePool::grow(std::size_t bytes) {
  constexpr std::size_t header = (sizeof(Chunk) + kAlign - 1) & ~(kAlign - 1);
  if (!QEL_NODE_POOL_CHUNKS) {
    // A chunk of exactly one block, from the heap.
    void* memory = std::malloc(header + bytes);
    if (!memory) throw std::bad_alloc();
    held.fetch_add(header + bytes, std::memory_order_relaxed);
    last_ = new (memory) Chunk{last_, header + bytes};
    next_ = static_cast<char*>(memory) + header;
    end_ = next_ + bytes;
    return;
  }
  nextSize_ = !nextSize_ ? kFirstChunk : nextSize_ * 2 < kMappedChunk ? nextSize_ * 2 : kFullChunk;
  const std::size_t page = 4096;
  const std::size_t size = std::max(nextSize_, (header + bytes + page - 1) & ~(page - 1));
  void* memory = size >= kMappedChunk ? map(size) : std::malloc(size);
  if (!memory) throw std::bad_alloc();
  held.fetch_add(size, std::memory_order_relaxed);
  last_ = new (memory) Chunk{last_, size};
  next_ = static_cast<char*>(memory) + header;
  end_ = static_cast<char*>(memory) + size;
}

void NodePool::clear() {
  while (last_) {
    Chunk* chunk = last_;
    last_ = chunk->previous;
    const std::size_t size = chunk->size;
    if (QEL_NODE_POOL_CHUNKS && size >= kMappedChunk) {
      munmap(chunk, size);
    } else {
      std::free(chunk);
    }
    held.fetch_sub(size, std::memory_order_relaxed);
  }
  next_ = end_ = nullptr;
  nextSize_ = 0;
}

std::size_t NodePool::heldBytes() {
  return held.load(std::memory_order_relaxed);
}

}  // namespace parse
