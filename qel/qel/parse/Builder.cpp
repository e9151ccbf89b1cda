#include "qel/parse/Builder.h"

#include <new>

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
    : text_(text), pool_(pool), links_(text, root.start_, root.end_) {
  if (links_.first() != SeparatorLinks::kNone) {
    buildList(root, root.start_, root.end_, kFirstEvent, links_.first(), links_.commas(0));
  } else {
    int start = root.start_;
    int end = root.end_;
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

void Builder::trim(int& start, int& end) const {
  while (start < end && isSpace(text_[start])) {
    start = text_[start] == ' ' ? SpaceRun::skip(text_, start, end) : start + 1;
  }
  while (end > start && isSpace(text_[end - 1])) {
    end = text_[end - 1] == ' ' ? SpaceRun::skipBack(text_, start, end) : end - 1;
  }
}

void Builder::buildList(Node& parent, int start, int end, int firstEvent, int firstSeparator,
                        int commas) {
  Node** children = pool_.allocateArray<Node*>(static_cast<std::size_t>(commas) + 1);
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
      Node* element = buildElement(from, to, event, false);
      if (afterColon && last) {
        last->valueNode_ = element;
      } else {
        children[count++] = element;
      }
      last = element;
    }
    if (!more) {
      parent.children_ = {children, count};
      return;
    }
    afterColon = links_.isColon(separator);
    segmentStart = links_.position(separator) + 1;
    event = separator + 1;
    separator = links_.next(separator);
  }
}

Node* Builder::buildElement(int start, int end, int event, bool dropUntyped) {
  const int kind = Literal::kindOf(text_, start, end);
  if (kind == Node::Untyped && dropUntyped) return nullptr;
  Node* node = new (pool_.allocate(sizeof(Node))) Node(start, end, kind);
  fill(*node, kind, start, end, event);
  return node;
}

void Builder::fill(Node& node, int kind, int start, int end, int event) {
  node.kind_ = kind;
  switch (kind) {
    case Node::StringLiteral:
      Literal::readString(text_, start, end, node.data_, pool_);
      break;
    case Node::IntLiteral:
      Literal::readInt(text_, start, end, node.data_);
      break;
    case Node::DoubleLiteral:
      Literal::readDouble(text_, start, end, node.data_);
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
    buildList(*bracket.node, start, end, bracket.event + 1, separator,
              links_.commas(bracket.event));
  } else if (Node* element = buildElement(start, end, bracket.event + 1, true)) {
    Node** only = pool_.allocateArray<Node*>(1);
    only[0] = element;
    bracket.node->children_ = {only, 1};
  }
}

}  // namespace parse
