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

// Every byte of a node is paid once a value; a field added here costs a
// 100 MB text's tree hundreds of megabytes.
static_assert(sizeof(Node) == 24);

Node::Node(const char* text) : Node(text, 0, lengthOf(text)) {}

// Written text is well formed and takes the quick path; whatever that path
// does not recognise is read by the general one from the start again.
Node::Node(const char* text, int start, int end) {
  start = start < 0 ? 0 : start;
  end = end < start ? start : end;
  // Skipped as JSON readers skip it: it is no part of the value.
  start = afterByteOrderMark(text, start, end);
  start_ = static_cast<std::uint32_t>(start);
  end_ = static_cast<std::uint32_t>(end);
  if (!text) return;
  auto pool = std::make_unique<NodePool>();
  if (!OnePass::build(*this, text, *pool)) {
    pool->clear();
    Builder builder(*this, text, *pool);
  }
  pool->trimLast();
  // A tree of a single number or word holds nothing in its pool.
  if (NodePool** place = poolPlace()) *place = pool.release();
}

void Node::setKind(int kind) {
  start_ = (start_ & kLow) | (kind & 1 ? kHigh : 0);
  end_ = (end_ & kLow) | (kind & 2 ? kHigh : 0);
  count_ = (count_ & kLow) | (kind & 4 ? kHigh : 0);
}

void Node::setString(const char* string, std::size_t length) {
  value_.string = string;
  count_ = static_cast<std::uint32_t>(length) | (count_ & kHigh);
}

void Node::setChildren(const Node* first, std::size_t count) {
  value_.children = first;
  count_ = static_cast<std::uint32_t>(count) | (count_ & kHigh);
}

NodePool** Node::poolPlace() const {
  const void* held = !count()                  ? nullptr
                     : hasChildren()           ? static_cast<const void*>(value_.children)
                     : kind() == StringLiteral ? static_cast<const void*>(value_.string)
                                               : nullptr;
  return held ? static_cast<NodePool**>(const_cast<void*>(held)) - 1 : nullptr;
}

// The nodes below the root lie in its pool and need no destructor.
Node::~Node() {
  if (NodePool** place = poolPlace()) delete *place;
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
