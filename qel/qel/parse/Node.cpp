#include "qel/parse/Node.h"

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
  pool->trimLast();
  ownsPool_ = true;
  link_.pool = pool.release();
}

void Node::setString(const char* string, std::size_t length) {
  value_.string = string;
  count_ = static_cast<std::uint32_t>(length);
}

void Node::setChildren(const Node* first, std::size_t count) {
  value_.children = first;
  count_ = static_cast<std::uint32_t>(count);
}

// The nodes below the root lie in its pool and need no destructor.
Node::~Node() {
  if (ownsPool_) delete link_.pool;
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
