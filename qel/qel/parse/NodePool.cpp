#include "qel/parse/NodePool.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace parse {

namespace {

// One huge page: a large text's nodes then cost one page fault per 16,000
// nodes instead of one per 32.
constexpr std::size_t kChunkSize = std::size_t(2) << 20;

// Lives at the start of its chunk, so that a block finds it by masking its
// address. While the chunk is being cut, live holds kOpen less the blocks
// freed so far; when cutting ends the blocks cut are added back (less
// kOpen), so that live counts the blocks not yet freed. Its size keeps blocks
// on cache-line boundaries.
constexpr std::size_t kOpen = std::size_t(1) << 40;

struct alignas(64) Chunk {
  std::atomic<std::size_t> live{kOpen};
};

// Free chunks, their pages still mapped and touched.
struct Kept {
  std::mutex mutex;
  std::vector<void*> chunks;
};

Kept& kept() {
  static Kept* const instance = new Kept;  // never destroyed: threads may free late
  return *instance;
}

Chunk* newChunk() {
  {
    Kept& spare = kept();
    const std::lock_guard<std::mutex> lock(spare.mutex);
    if (!spare.chunks.empty()) {
      void* chunk = spare.chunks.back();
      spare.chunks.pop_back();
      return new (chunk) Chunk;
    }
  }
  // Twice the size, so that an aligned chunk lies inside; the rest is
  // given back.
  void* mapped =
      mmap(nullptr, 2 * kChunkSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto address = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (address + kChunkSize - 1) & ~(kChunkSize - 1);
  if (aligned > address) munmap(mapped, aligned - address);
  const std::uintptr_t tail = aligned + kChunkSize;
  munmap(reinterpret_cast<void*>(tail), address + 2 * kChunkSize - tail);
  madvise(reinterpret_cast<void*>(aligned), kChunkSize, MADV_HUGEPAGE);
  return new (reinterpret_cast<void*>(aligned)) Chunk;
}

void drop(Chunk* chunk, std::size_t count) {
  if (chunk->live.fetch_sub(count, std::memory_order_acq_rel) == count) {
    chunk->~Chunk();
    {
      Kept& spare = kept();
      const std::lock_guard<std::mutex> lock(spare.mutex);
      if (spare.chunks.size() < NodePool::kKeptChunks) {
        spare.chunks.push_back(chunk);
        return;
      }
    }
    munmap(chunk, kChunkSize);
  }
}

struct Cutter {
  Chunk* chunk = nullptr;
  char* next = nullptr;
  char* end = nullptr;
  std::size_t cut = 0;
  ~Cutter() { close(); }
  void close() {
    if (chunk) drop(chunk, kOpen - cut);
    chunk = nullptr;
    cut = 0;
  }
};

thread_local Cutter cutter;

}  // namespace

void* NodePool::allocate(std::size_t size) {
  size = (size + 63) & ~std::size_t(63);
  if (!cutter.chunk || cutter.next + size > cutter.end) {
    cutter.close();
    cutter.chunk = newChunk();
    cutter.next = reinterpret_cast<char*>(cutter.chunk) + sizeof(Chunk);
    cutter.end = reinterpret_cast<char*>(cutter.chunk) + kChunkSize;
  }
  void* block = cutter.next;
  cutter.next += size;
  ++cutter.cut;
  return block;
}

namespace {

Chunk* chunkOf(void* block) {
  return reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(block) & ~(kChunkSize - 1));
}

}  // namespace

void NodePool::release(void* block) {
  drop(chunkOf(block), 1);
}

NodePool::Releaser::~Releaser() {
  flush();
}

void NodePool::Releaser::release(void* block) {
  Chunk* chunk = chunkOf(block);
  if (chunk != chunk_) {
    flush();
    chunk_ = chunk;
  }
  ++count_;
}

void NodePool::Releaser::flush() {
  if (count_) drop(static_cast<Chunk*>(chunk_), count_);
  count_ = 0;
}

}  // namespace parse
