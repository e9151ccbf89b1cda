#include "qel/parse/Node.h"

#include <climits>
#include <cstring>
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

// Deep trees are destroyed without recursion: descendants are detached onto
// a stack and deleted once they have no children of their own. Last in,
// first out is the order in which the builder allocated them.
Node::~Node() {
  std::vector<Node*> detached = std::move(children);
  if (valueNode) detached.push_back(valueNode);
  while (!detached.empty()) {
    Node* node = detached.back();
    detached.pop_back();
    for (Node* child : node->children) {
      __builtin_prefetch(reinterpret_cast<char*>(child) + 64);
      detached.push_back(child);
    }
    if (node->valueNode) {
      __builtin_prefetch(reinterpret_cast<char*>(node->valueNode) + 64);
      detached.push_back(node->valueNode);
    }
    node->children = {};
    node->valueNode = nullptr;
    delete node;
  }
}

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
