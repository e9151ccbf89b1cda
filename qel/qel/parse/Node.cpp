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
    : start_(start < 0 ? 0 : start), end_(end < start_ ? start_ : end) {
  if (!text) return;
  // Skipped as JSON readers skip it: it is no part of the value.
  start_ = afterByteOrderMark(text, start_, end_);
  auto pool = std::make_unique<NodePool>();
  if (!OnePass::build(*this, text, *pool)) {
    pool->clear();
    Builder builder(*this, text, *pool);
  }
  keepPool(pool.release());
}

Node::Node(int start, int end, int kind) : start_(start), end_(end), kind_(kind) {}

// The root's list or string is copied once more, behind the pool's
// address; a root that holds neither needs nothing of its pool.
void Node::keepPool(NodePool* pool) {
  if (!children_.empty()) {
    auto** block = pool->allocateArray<void*>(children_.size() + 1);
    block[0] = pool;
    Node** list = reinterpret_cast<Node**>(block + 1);
    std::copy(children_.begin(), children_.end(), list);
    children_ = {list, children_.size()};
  } else if (!data_.stringValue.empty()) {
    auto** block = pool->allocateArray<void*>(1 + (data_.stringValue.size() + 7) / 8);
    block[0] = pool;
    char* string = reinterpret_cast<char*>(block + 1);
    std::copy(data_.stringValue.begin(), data_.stringValue.end(), string);
    data_.stringValue = {string, data_.stringValue.size()};
  } else {
    delete pool;
  }
}

NodePool* Node::pool() const {
  const void* held = !children_.empty() ? static_cast<const void*>(children_.data())
                     : !data_.stringValue.empty()
                         ? static_cast<const void*>(data_.stringValue.data())
                         : nullptr;
  return held ? static_cast<NodePool*>(static_cast<void* const*>(held)[-1]) : nullptr;
}

// The nodes below the root lie in its pool and need no destructor.
Node::~Node() {
  delete pool();
}

std::string findType(const Node& node) {
  for (const Node* child : node.children()) {
    if (child->valueNode() && child->stringValue() == "type") {
      return std::string(child->valueNode()->stringValue());
    }
  }
  return {};
}

}  // namespace parse
