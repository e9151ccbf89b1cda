#include "qel/sprites/DeferredDeletion.h"

#include <deque>

#include "qel/core/Serializable.h"

namespace qel {

namespace {

int walks = 0;
std::uint64_t deferred = 0;
std::deque<Serializable*> waiting;
// The object the flush is destroying: its own destructor withdraws it.
const Serializable* destroying = nullptr;
bool flushing = false;

void flush() {
  flushing = true;
  while (!waiting.empty()) {
    Serializable* next = waiting.front();
    waiting.pop_front();
    destroying = next;
    delete next;
    destroying = nullptr;
  }
  flushing = false;
}

}  // namespace

DeferredDeletion::DeferredDeletion() {
  ++walks;
}

// A destructor run by the flush may walk a tree of its own; what that walk
// defers joins the flush under way instead of starting another.
DeferredDeletion::~DeferredDeletion() {
  if (--walks == 0 && !flushing && !waiting.empty()) flush();
}

bool DeferredDeletion::active() {
  return walks > 0;
}

void DeferredDeletion::destroy(Serializable* object) {
  if (walks == 0) {
    delete object;
    return;
  }
  ++deferred;
  waiting.push_back(object);
}

void DeferredDeletion::withdraw(const Serializable* object) {
  if (object == destroying) return;
  std::erase(waiting, object);
}

std::uint64_t DeferredDeletion::deferrals() {
  return deferred;
}

}  // namespace qel
