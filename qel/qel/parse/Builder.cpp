#include "qel/parse/Builder.h"

#include <cstdint>
#include <new>

#include "qel/parse/Data.h"
#include "qel/parse/Literal.h"
#include "qel/parse/Node.h"
#include "qel/parse/NodePool.h"
#include "qel/parse/SpaceRun.h"

namespace parse {

namespace {

constexpr int kFirstEvent = 1;  // event 0 stands for the start of the range

bool isSpace(char c) {
  return c == ' ' || c == '\r' || c == '\n' || c == '\t';
}

bool isList(int kind) {
  return kind == Node::BraceList || kind == Node::BracketList || kind == Node::ParenList;
}

}  // namespace

Builder::Builder(Node& root, const char* text, NodePool& pool)
    : text_(text), pool_(pool), root_(&root), links_(text, root.start(), root.end()) {
  if (links_.first() != SeparatorLinks::kNone) {
    buildList(root, root.start(), root.end(), kFirstEvent, links_.first());
  } else {
    int start = root.start();
    int end = root.end();
    trim(start, end);
    // The root keeps its whole range but reads its trimmed text.
    if (start < end) fill(root, Literal::kindOf(text_, start, end), start, end, kFirstEvent);
  }
  while (!pending_.empty()) {
    const Pending bracket = pending_.back();
    pending_.pop_back();
    buildInside(bracket);
  }
}

// A range of nothing but white space ends with start == end, which callers take as empty.
void Builder::trim(int& start, int& end) const {
  while (start < end && isSpace(text_[start])) {
    start = text_[start] == ' ' ? SpaceRun::skip(text_, start, end) : start + 1;
  }
  while (end > start && isSpace(text_[end - 1])) {
    end = text_[end - 1] == ' ' ? SpaceRun::skipBack(text_, start, end) : end - 1;
  }
}

// A block for count nodes, with room for the pool before the root's.
Node* Builder::block(const Node& owner, std::size_t count) {
  const std::size_t room = &owner == root_ ? Node::kPoolRoom : 0;
  return reinterpret_cast<Node*>(static_cast<char*>(pool_.allocate(room + count * sizeof(Node))) +
                                 room);
}

// The list's children lie side by side in a block sized for every segment,
// from its start; its value nodes lie from the block's end down.
void Builder::buildList(Node& parent, int start, int end, int firstEvent, int firstSeparator) {
  std::size_t segments = 1;
  for (int separator = firstSeparator;
       separator != SeparatorLinks::kNone && links_.position(separator) < end;
       separator = links_.next(separator)) {
    ++segments;
  }
  Node* children = block(parent, segments);
  Node* values = children + segments;
  std::size_t count = 0;
  Node* last = nullptr;
  bool afterColon = false;
  int segmentStart = start;
  int event = firstEvent;
  for (int separator = firstSeparator;;) {
    const bool more = separator != SeparatorLinks::kNone && links_.position(separator) < end;
    int from = segmentStart;
    int to = more ? links_.position(separator) : end;
    trim(from, to);
    if (from < to) {
      const int kind = Literal::kindOf(text_, from, to);
      if (afterColon && last) {
        Node* value = buildElement(--values, kind, from, to, event);
        last->setValue(value);
        last = value;
      } else {
        last = buildElement(children + count++, kind, from, to, event);
      }
    }
    if (!more) {
      parent.setChildren(count ? children : nullptr, count);
      return;
    }
    afterColon = links_.isColon(separator);
    segmentStart = links_.position(separator) + 1;
    event = separator + 1;
    separator = links_.next(separator);
  }
}

Node* Builder::buildElement(void* place, int kind, int start, int end, int event) {
  Node* node = new (place) Node(start, end, kind);
  fill(*node, kind, start, end, event);
  return node;
}

void Builder::fill(Node& node, int kind, int start, int end, int event) {
  node.setKind(kind);
  Data data;
  switch (kind) {
    case Node::StringLiteral:
      Literal::readString(text_, start, end, data, pool_, &node == root_ ? Node::kPoolRoom : 0);
      node.setString(data.stringValue.data(), data.stringValue.size());
      break;
    case Node::IntLiteral:
      Literal::readInt(text_, start, end, data);
      node.setNumber(data.doubleValue);
      break;
    case Node::DoubleLiteral:
      Literal::readDouble(text_, start, end, data);
      node.setNumber(data.doubleValue);
      break;
    default:
      if (isList(kind)) pending_.push_back({&node, start, end - 1, event});
      break;
  }
}

// An inside holding separators is a list whose elements become the
// bracket's children directly; a single element becomes the only child
// unless it is Untyped (a bare word), which leaves the bracket empty.
void Builder::buildInside(const Pending& bracket) {
  int start = bracket.first + 1;
  int end = bracket.last;
  trim(start, end);
  if (start == end) return;
  const int separator = links_.firstInside(bracket.event);
  if (separator != SeparatorLinks::kNone && links_.position(separator) < end) {
    buildList(*bracket.node, start, end, bracket.event + 1, separator);
    return;
  }
  const int kind = Literal::kindOf(text_, start, end);
  if (kind == Node::Untyped) return;
  bracket.node->setChildren(
      buildElement(block(*bracket.node, 1), kind, start, end, bracket.event + 1), 1);
}

}  // namespace parse
