#include "qel/parse/Node.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

#include "qel/parse/Builder.h"
#include "qel/parse/NodePool.h"
#include "qel/parse/OnePass.h"

namespace parse {

namespace {

// UTF-8's byte-order mark, which some editors put before every file.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

int afterByteOrderMark(const char* text, int start, int end) {
  return text && end - start >= 3 && std::memcmp(text + start, kByteOrderMark, 3) == 0 ? start + 3
                                                                                       : start;
}

int lengthOf(const char* text) {
  const size_t length = text ? std::strlen(text) : 0;
  return length > INT_MAX ? INT_MAX : static_cast<int>(length);
}

}  // namespace

Node::Node(const char* text) : Node(text, 0, lengthOf(text)) {}

// Written text is well formed and takes the quick path; whatever that path
// does not recognise is read by the general one from the start again.
Node::Node(const char* text, int start, int end)
    : source(text), start(start < 0 ? 0 : start), end(end < this->start ? this->start : end) {
  if (!text) return;
  // Skipped as JSON readers skip it: it is no part of the value.
  this->start = afterByteOrderMark(text, this->start, this->end);
  auto pool = std::make_unique<NodePool>();
  if (!OnePass::build(*this, *pool)) {
    pool->clear();
    Builder builder(*this, *pool);
  }
  keepPool(pool.release());
}

Node::Node(const char* text, int start, int end, int kind)
    : source(text), start(start), end(end), kind(kind) {}

// The root's list or string is copied once more, behind the pool's
// address; a root that holds neither needs nothing of its pool.
void Node::keepPool(NodePool* pool) {
  if (!children.empty()) {
    auto** block = pool->allocateArray<void*>(children.size() + 1);
    block[0] = pool;
    Node** list = reinterpret_cast<Node**>(block + 1);
    std::copy(children.begin(), children.end(), list);
    children = {list, children.size()};
  } else if (!data.stringValue.empty()) {
    auto** block = pool->allocateArray<void*>(1 + (data.stringValue.size() + 7) / 8);
    block[0] = pool;
    char* string = reinterpret_cast<char*>(block + 1);
    std::copy(data.stringValue.begin(), data.stringValue.end(), string);
    data.stringValue = {string, data.stringValue.size()};
  } else {
    delete pool;
  }
}

NodePool* Node::pool() const {
  const void* held = !children.empty()            ? static_cast<const void*>(children.data())
                     : !data.stringValue.empty() ? static_cast<const void*>(data.stringValue.data())
                                                 : nullptr;
  return held ? static_cast<NodePool*>(static_cast<void* const*>(held)[-1]) : nullptr;
}

// The nodes below the root lie in its pool and need no destructor.
Node::~Node() {
  delete pool();
}

std::string findType(const Node& node) {
  for (const Node* child : node.children) {
    if (child->valueNode && child->data.stringValue == "type") {
      return std::string(child->valueNode->data.stringValue);
    }
  }
  return {};
}

}  // namespace parse
