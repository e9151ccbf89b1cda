#include "qel/parse/Node.h"

#include <climits>
#include <cstring>
#include <utility>

#include "qel/parse/Builder.h"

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
// a list and deleted once they have no children of their own.
Node::~Node() {
  std::vector<Node*> detached = std::move(children);
  if (valueNode) detached.push_back(valueNode);
  while (!detached.empty()) {
    Node* node = detached.back();
    detached.pop_back();
    detached.insert(detached.end(), node->children.begin(), node->children.end());
    if (node->valueNode) detached.push_back(node->valueNode);
    node->children.clear();
    node->valueNode = nullptr;
    delete node;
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
