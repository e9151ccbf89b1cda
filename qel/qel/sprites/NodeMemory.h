#pragma once

#include <cstddef>

namespace qel {

// Where Node's operator new takes a node's memory. Outside reading, each
// node is a heap block of its own. While a Reading lives, the nodes created
// are cut one after another from chunks kept for them, the large ones huge
// pages of 2 MB: a scene of many thousands of nodes takes a few chunks,
// where the heap would touch a fresh 4 KB page every two or three nodes (on
// a virtual machine a page fault costs more than building the node).
//
// Nodes are still destroyed one by one with delete, in any order. A chunk
// goes back to the system when the last node cut from it is destroyed, so a
// node that outlives the rest of its scene keeps its chunk's memory until
// it goes. One thread at a time, as nodes are. Sanitizer builds give every
// node a block of its own, so that a stray access is caught at its node.
class NodeMemory {
 public:
  // Readings nest: nodes are cut from chunks from the start of the
  // outermost one to its end.
  class Reading {
   public:
    Reading();
    ~Reading();
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;
  };

  // Memory for bytes, aligned for any node; never null (std::bad_alloc
  // when the system has none).
  static void* allocate(std::size_t bytes);
  // Gives back a block of allocate (null does nothing).
  static void release(void* block) noexcept;
  // What the chunks hold from the system now, in bytes.
  static std::size_t heldBytes();
};

}  // namespace qel
