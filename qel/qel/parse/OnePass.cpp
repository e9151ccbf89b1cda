#include "qel/parse/OnePass.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <vector>

#include "qel/parse/Literal.h"
#include "qel/parse/Node.h"
#include "qel/parse/NodePool.h"
#include "qel/parse/SpaceRun.h"

namespace parse {

namespace {

enum Class : unsigned char { kOther, kSpace, kSeparator, kOpen, kClose, kQuote, kNumber };

constexpr std::array<unsigned char, 256> kClasses = [] {
  std::array<unsigned char, 256> classes{};
  for (const unsigned char c : {' ', '\t', '\r', '\n'}) classes[c] = kSpace;
  for (const unsigned char c : {',', ':'}) classes[c] = kSeparator;
  for (const unsigned char c : {'{', '[', '('}) classes[c] = kOpen;
  for (const unsigned char c : {'}', ']', ')'}) classes[c] = kClose;
  for (const unsigned char c : {'"', '\''}) classes[c] = kQuote;
  for (const unsigned char c : {'-', '.', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}) {
    classes[c] = kNumber;
  }
  return classes;
}();

Class classOf(char c) {
  return static_cast<Class>(kClasses[static_cast<unsigned char>(c)]);
}

// What a bare word is made of: anything but white space, separators,
// brackets and quotes.
bool isWordChar(char c) {
  const Class kind = classOf(c);
  return kind == kOther || kind == kNumber;
}

// A list being read, or the whole range (list null).
struct Level {
  Node* list;
  std::size_t first;  // its first element in the element stack
  Node* last;         // the last element built, which a ":" gives a value
  char close;
  bool afterColon = false;
  bool separated = false;  // a separator was met at this level
  bool filled = false;     // the current segment has its element
};

}  // namespace

Node* OnePass::newNode(NodePool& pool, int start, int end, int kind) {
  return new (pool.allocate(sizeof(Node))) Node(start, end, kind);
}

bool OnePass::reads(const char* text, int start, int end) {
  NodePool pool;
  Node root(start, end, Node::Untyped);
  const bool read = build(root, text, pool);
  // The tree lies in this pool, not in one the root would free.
  root.children_ = {};
  root.data_ = Data();
  return read;
}

// Each level keeps the elements read so far on one stack shared by all
// levels; a closing bracket moves its level's run into the tree's memory as
// the list's children, so that each list is one block, sized exactly.
bool OnePass::build(Node& root, const char* text, NodePool& pool) {
  const int end = root.end_;
  std::vector<Level> levels{{nullptr, 0, nullptr, '\0'}};
  std::vector<Node*> elements;
  const auto place = [&](Level& level, Node* node) {
    if (level.afterColon && level.last) {
      level.last->valueNode_ = node;
    } else {
      elements.push_back(node);
    }
    level.last = node;
    level.filled = true;
  };
  const auto wordEnd = [&](int j) {
    while (j < end && isWordChar(text[j])) ++j;
    return j;
  };
  const auto children = [&](std::size_t first) -> std::span<Node* const> {
    const std::size_t count = elements.size() - first;
    if (!count) return {};
    Node** list = pool.allocateArray<Node*>(count);
    std::copy(elements.begin() + static_cast<std::ptrdiff_t>(first), elements.end(), list);
    elements.resize(first);
    return {list, count};
  };

  for (int i = root.start_; i < end;) {
    const char c = text[i];
    Level& level = levels.back();
    switch (classOf(c)) {
      case kSpace:
        i = c == ' ' ? SpaceRun::skip(text, i, end) : i + 1;
        break;
      case kSeparator:
        level.afterColon = c == ':';
        level.separated = true;
        level.filled = false;
        ++i;
        break;
      case kOpen: {
        if (level.filled) return false;
        const int kind = c == '{' ? Node::BraceList : c == '[' ? Node::BracketList : Node::ParenList;
        Node* list = newNode(pool, i, i, kind);
        place(level, list);
        levels.push_back({list, elements.size(), nullptr, c == '{' ? '}' : c == '[' ? ']' : ')'});
        ++i;
        break;
      }
      case kClose: {
        if (c != level.close) return false;
        // A lone bare word between brackets leaves the list empty.
        if (!level.separated && elements.size() == level.first + 1 &&
            elements.back()->kind_ == Node::Untyped)
          elements.pop_back();
        level.list->end_ = ++i;
        level.list->children_ = children(level.first);
        levels.pop_back();
        break;
      }
      case kQuote: {
        if (level.filled) return false;
        int j = i + 1;
        bool escapes = false;
        while (j < end && text[j] != c) {
          escapes = escapes || text[j] == '\\';
          j += text[j] == '\\' ? 2 : 1;
        }
        if (j >= end) return false;
        Node* string = newNode(pool, i, j + 1, Node::StringLiteral);
        if (escapes) {
          Literal::readString(text, i, j + 1, string->data_, pool);
        } else if (j > i + 1) {
          const auto length = static_cast<std::size_t>(j - i - 1);
          char* copy = pool.allocateArray<char>(length);
          std::memcpy(copy, text + i + 1, length);
          string->data_.stringValue = {copy, length};
        }
        place(level, string);
        i = j + 1;
        break;
      }
      case kNumber: {
        if (level.filled) return false;
        Node* number;
        // Most numbers of a scene are a single digit ("1, 0, 0, 0").
        const auto digit = static_cast<unsigned>(c - '0');
        if (digit < 10 && (i + 1 == end || !isWordChar(text[i + 1]))) {
          number = newNode(pool, i, i + 1, Node::IntLiteral);
          number->data_.intValue = static_cast<int>(digit);
          number->data_.doubleValue = digit;
          ++i;
        } else {
          number = newNode(pool, i, i, Node::IntLiteral);
          number->end_ = i = Literal::readNumber(text, i, end, number->kind_, number->data_);
          // Followed by a letter (an exponent, as in 4.61047419e-05), the
          // number is a bare word: no number by the rules.
          if (i < end && classOf(text[i]) == kOther) {
            number->kind_ = Node::Untyped;
            number->data_ = Data();
            number->end_ = i = wordEnd(i);
          }
        }
        place(level, number);
        break;
      }
      default: {
        // A bare word (true, null, nan...): an element without a kind.
        if (level.filled) return false;
        Node* word = newNode(pool, i, wordEnd(i), Node::Untyped);
        place(level, word);
        i = word->end_;
        break;
      }
    }
  }
  if (levels.size() > 1) return false;
  if (levels[0].separated) {
    root.children_ = children(0);
  } else if (!elements.empty()) {
    // A single element: the root is that element over its whole range.
    const Node& only = *elements[0];
    root.kind_ = only.kind_;
    root.data_ = only.data_;
    root.children_ = only.children_;
  }
  return true;
}

}  // namespace parse
