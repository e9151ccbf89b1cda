#include "qel/parse/Node.h"

#include <climits>
#include <cstring>

#include "qel/parse/Builder.h"
#include "qel/parse/NodePool.h"
#include "qel/parse/OnePass.h"

namespace parse {

namespace {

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
  pool_ = new NodePool;
  if (!OnePass::build(*this, *pool_)) {
    pool_->clear();
    Builder builder(*this, *pool_);
  }
}

Node::Node(const char* text, int start, int end, int kind)
    : source(text), start(start), end(end), kind(kind) {}

// The nodes below the root lie in its pool and need no destructor.
Node::~Node() {
  delete pool_;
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
