#include "qel/parse/NodePool.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <chrono>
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
// heap when they are freed, and the end of the last one that a tree leaves
// unused can be given back. Chunks grow from the largest heap one straight
// to a huge page: on a virtual machine a page fault costs as much as
// parsing a few kilobytes, and 4 KB pages would take one every 120 nodes.
constexpr std::size_t kMappedChunk = std::size_t(256) << 10;
constexpr std::size_t kPage = 4096;

std::atomic<std::size_t> held{0};

// A huge page that takes longer than this to fault in was not in the
// machine's memory: a warm one takes about 0.1 ms.
constexpr std::chrono::microseconds kColdHugePage{1000};

// Chunks of a huge page or more lie on huge-page boundaries, with huge
// pages asked for unless smallPages is set; then their small pages are
// populated at once. Sets smallPages when a huge page came cold.
void* map(std::size_t size, bool& smallPages) {
  if (size < kFullChunk) {
    void* mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    return mapped;
  }
  // A huge page more, so that an aligned chunk lies inside; the rest is
  // given back.
  const std::size_t span = size + kFullChunk;
  void* mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto address = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (address + kFullChunk - 1) & ~(kFullChunk - 1);
  if (aligned > address) munmap(mapped, aligned - address);
  const std::uintptr_t tail = aligned + size;
  if (address + span > tail) munmap(reinterpret_cast<void*>(tail), address + span - tail);
  auto* chunk = reinterpret_cast<char*>(aligned);
  // A cold huge page costs six times the small pages it stands for; where
  // one came cold, most of the machine's free huge pages are cold (waiting
  // longer for a warm one cost more than it saved).
  if (smallPages) {
    madvise(chunk, size, MADV_NOHUGEPAGE);
    // Where the system cannot populate, the pages fault in one by one.
    madvise(chunk, size, MADV_POPULATE_WRITE);
  } else {
    madvise(chunk, size, MADV_HUGEPAGE);
    const auto before = std::chrono::steady_clock::now();
    *static_cast<volatile char*>(chunk) = 0;
    smallPages = std::chrono::steady_clock::now() - before > kColdHugePage;
  }
  return chunk;
}

}  // namespace

struct NodePool::Chunk {
  Chunk* previous;
  std::size_t size;
  bool mapped;
};

void NodePool::grow(std::size_t bytes) {
  constexpr std::size_t header = (sizeof(Chunk) + kAlign - 1) & ~(kAlign - 1);
  if (!QEL_NODE_POOL_CHUNKS) {
    // A chunk of exactly one block, from the heap.
    void* memory = std::malloc(header + bytes);
    if (!memory) throw std::bad_alloc();
    held.fetch_add(header + bytes, std::memory_order_relaxed);
    last_ = new (memory) Chunk{last_, header + bytes, false};
    next_ = static_cast<char*>(memory) + header;
    end_ = next_ + bytes;
    return;
  }
  nextSize_ = !nextSize_ ? kFirstChunk : nextSize_ * 2 < kMappedChunk ? nextSize_ * 2 : kFullChunk;
  const std::size_t size = std::max(nextSize_, (header + bytes + kPage - 1) & ~(kPage - 1));
  const bool mapped = size >= kMappedChunk;
  void* memory = mapped ? map(size, smallPages_) : std::malloc(size);
  if (!memory) throw std::bad_alloc();
  held.fetch_add(size, std::memory_order_relaxed);
  last_ = new (memory) Chunk{last_, size, mapped};
  next_ = static_cast<char*>(memory) + header;
  end_ = static_cast<char*>(memory) + size;
}

void NodePool::trimLast() {
  if (!last_ || !last_->mapped) return;
  const auto first = reinterpret_cast<std::uintptr_t>(last_);
  const std::uintptr_t used = (reinterpret_cast<std::uintptr_t>(next_) + kPage - 1) & ~(kPage - 1);
  const std::size_t kept = used - first;
  if (kept >= last_->size) return;
  munmap(reinterpret_cast<void*>(used), last_->size - kept);
  held.fetch_sub(last_->size - kept, std::memory_order_relaxed);
  last_->size = kept;
  // No room left: the next block, aligned or not, takes a new chunk.
  next_ = end_ = nullptr;
}

void NodePool::clear() {
  while (last_) {
    Chunk* chunk = last_;
    last_ = chunk->previous;
    const std::size_t size = chunk->size;
    if (chunk->mapped) {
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
