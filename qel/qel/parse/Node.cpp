#include "qel/parse/Node.h"

#include <climits>
#include <cstring>
#include <typeinfo>
#include <utility>

#include "qel/parse/Builder.h"
#include "qel/parse/NodePool.h"

namespace parse {

namespace {

int lengthOf(const char* text) {
  const size_t length = text ? std::strlen(text) : 0;
  return length > INT_MAX ? INT_MAX : static_cast<int>(length);
}

}  // namespace

Node::Node(const char* text) : Node(text, 0, lengthOf(text)) {}

Node::Node(const char* text, int start, int end)
    : source(text), start(start < 0 ? 0 : start), end(end < this->start ? this->start : end) {
  if (text) {
    Builder builder(*this);
  }
}

Node::Node(const char* text, int start, int end, int kind)
    : source(text), start(start), end(end), kind(kind) {}

// Sanitizer builds give every node its own allocation, so that a stray
// access is caught at the node it concerns.
#if defined(__SANITIZE_ADDRESS__)
#define QEL_NODE_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QEL_NODE_POOL 0
#endif
#endif
#ifndef QEL_NODE_POOL
#define QEL_NODE_POOL 1
#endif

namespace {

// Deletes childless nodes; pooled ones go back to the pool in bulk.
class Disposer {
 public:
  void dispose(Node* node) {
    if (QEL_NODE_POOL && typeid(*node) == typeid(Node)) {
      node->Node::~Node();
      releaser_.release(node);
    } else {
      delete node;
    }
  }

 private:
  NodePool::Releaser releaser_;
};

// Takes from node its children and value, with their values in turn:
// childless ones are deleted, the others queued with their value taken.
// Text order is the order in which the builder created them.
void detach(Node& node, std::vector<Node*>& queue, Disposer& disposer) {
  const auto take = [&](Node* chain) {
    while (chain) {
      Node* next = chain->valueNode;
      chain->valueNode = nullptr;
      if (chain->children.empty()) {
        disposer.dispose(chain);
      } else {
        queue.push_back(chain);
      }
      chain = next;
    }
  };
  for (Node* child : node.children) take(child);
  node.children = {};
  take(node.valueNode);
  node.valueNode = nullptr;
}

}  // namespace

// Deep trees are destroyed without recursion, and in the order the builder
// allocated them (its work list is last in, first out too), so that memory
// is walked forward and the pool sees long runs from one chunk.
Node::~Node() {
  if (children.empty() && !valueNode) return;
  std::vector<Node*> queue;
  Disposer disposer;
  detach(*this, queue, disposer);
  while (!queue.empty()) {
    Node* node = queue.back();
    queue.pop_back();
    detach(*node, queue, disposer);
    disposer.dispose(node);
  }
}

void* Node::operator new(std::size_t size) {
  return QEL_NODE_POOL && size == sizeof(Node) ? NodePool::allocate(size) : ::operator new(size);
}

void Node::operator delete(void* block, std::size_t size) {
  if (QEL_NODE_POOL && size == sizeof(Node)) {
    NodePool::release(block);
  } else {
    ::operator delete(block);
  }
}

std::string findType(const Node& node) {
  for (const Node* child : node.children) {
    if (child->valueNode && child->data.stringValue == "type") {
      return child->valueNode->data.stringValue;
    }
  }
  return {};
}

}  // namespace parse
