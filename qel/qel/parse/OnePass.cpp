#include "qel/parse/OnePass.h"

#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "qel/parse/Data.h"
#include "qel/parse/Literal.h"
#include "qel/parse/Node.h"
#include "qel/parse/NodePool.h"
#include "qel/parse/SharedStrings.h"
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

// The first quote c or backslash from j on, or end (or j when j is past
// end); eight bytes at a time, since keys and names are most of a text's
// strings.
int stopInString(const char* text, int j, int end, char c) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighs = 0x8080808080808080;
  const std::uint64_t quotes = kOnes * static_cast<unsigned char>(c);
  const std::uint64_t backslashes = kOnes * static_cast<unsigned char>('\\');
  for (; end - j >= 8; j += 8) {
    std::uint64_t word;
    std::memcpy(&word, text + j, 8);
    const std::uint64_t a = word ^ quotes;
    const std::uint64_t b = word ^ backslashes;
    // A byte of a or b that is zero sets its high bit first; bits above it
    // may be set wrongly, those below it never are.
    const std::uint64_t found = (((a - kOnes) & ~a) | ((b - kOnes) & ~b)) & kHighs;
    if (found) return j + (__builtin_ctzll(found) >> 3);
  }
  while (j < end && text[j] != c && text[j] != '\\') ++j;
  return j;
}

// After i: past the spaces there, a single one (as a writer puts after a
// separator and around a ":") without a call.
int pastSpaces(const char* text, int i, int end) {
  if (i < end && text[i] == ' ') {
    ++i;
    if (i < end && text[i] == ' ') i = SpaceRun::skip(text, i, end);
  }
  return i;
}

// A list being read, or the whole range. Its node stands in the element
// stack just below its first element.
struct Level {
  std::size_t first;         // its first element in the element stack
  std::size_t children = 0;  // of its elements, those that are no value node
  char close;
  bool afterColon = false;
  bool separated = false;  // a separator was met at this level
  bool filled = false;     // the current segment has its element
};

}  // namespace

// The elements of the open lists, in text order; a value node follows the
// node it belongs to. Nodes are moved whenever the stack grows.
class OnePass::Elements {
 public:
  Elements() = default;
  ~Elements() { std::free(nodes_); }
  Elements(const Elements&) = delete;
  Elements& operator=(const Elements&) = delete;

  std::size_t size() const { return size_; }
  Node& operator[](std::size_t i) { return nodes_[i]; }
  Node& back() { return nodes_[size_ - 1]; }
  Node& push(int start, int end, int kind) {
    if (size_ == capacity_) grow();
    return *new (nodes_ + size_++) Node(start, end, kind);
  }
  void pop() { --size_; }

  // Moves the elements from first on into one block of pool (with room
  // bytes free before it), children first and value nodes after them, and
  // takes them off the stack; the block, or null when there were none.
  const Node* moveOut(std::size_t first, std::size_t children, NodePool& pool, std::size_t room) {
    const std::size_t count = size_ - first;
    if (!count) return nullptr;
    auto* block = reinterpret_cast<Node*>(
        static_cast<char*>(pool.allocate(room + count * sizeof(Node))) + room);
    if (children == count) {
      // No value nodes (a list of numbers, as a matrix is): a plain copy.
      for (std::size_t i = 0; i < count; ++i)
        new (block + i) Node(Node::Relocate(), nodes_[first + i]);
      size_ = first;
      return block;
    }
    Node* child = block;
    Node* value = block + children;
    Node* previous = nullptr;
    for (std::size_t i = first; i < size_; ++i) {
      const bool isValue = previous && previous->valueOffset_ == kValueFollows;
      Node* to = new (isValue ? value++ : child++) Node(Node::Relocate(), nodes_[i]);
      if (isValue) previous->setValue(to);
      previous = to;
    }
    size_ = first;
    return block;
  }

  // While in the stack, a node whose value follows it holds this in place
  // of the value's offset, which is known when both are moved.
  static constexpr std::int32_t kValueFollows = INT32_MIN;

 private:
  void grow() {
    capacity_ = capacity_ ? capacity_ * 2 : 256;
    auto* nodes = static_cast<Node*>(std::malloc(capacity_ * sizeof(Node)));
    if (!nodes) throw std::bad_alloc();
    for (std::size_t i = 0; i < size_; ++i) new (nodes + i) Node(Node::Relocate(), nodes_[i]);
    std::free(nodes_);
    nodes_ = nodes;
  }

  Node* nodes_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

bool OnePass::reads(const char* text, int start, int end) {
  NodePool pool;
  Node root(start, end, Node::Untyped);
  const bool read = build(root, text, pool);
  // The tree lies in this pool, not in one the root would free.
  root.setKind(Node::Untyped);
  root.setChildren(nullptr, 0);
  return read;
}

// Each level keeps the elements read so far on one stack shared by all
// levels; a closing bracket moves its level's run into the tree's memory as
// the list's children, so that each list is one block, sized exactly.
bool OnePass::build(Node& root, const char* text, NodePool& pool) {
  const int end = root.end();
  std::vector<Level> levels{{0, 0, '\0'}};
  Elements elements;
  SharedStrings strings(text, root.start());
  // A new element of level, in place: a value node when a ":" went before
  // and the level has an element that it gives a value.
  const auto place = [&](Level& level, int start, int end, int kind) -> Node& {
    if (level.afterColon && elements.size() > level.first) {
      elements.back().valueOffset_ = Elements::kValueFollows;
    } else {
      ++level.children;
    }
    level.filled = true;
    return elements.push(start, end, kind);
  };
  // Whether the element just placed at this depth below the root level
  // (0 for the root level itself) may become the root, as the only element
  // of the range: its block then leaves room for the root's pool.
  const auto mayBeRoot = [&](std::size_t depth) {
    return levels.size() == depth + 1 && !levels[0].separated && levels[0].children == 1;
  };
  // A separator at i, if there is one, and the spaces after it: written
  // text has one after most elements, which are then read on without going
  // round the loop.
  const auto separator = [&](Level& level, int i) {
    if (i == end || classOf(text[i]) != kSeparator) return i;
    level.afterColon = text[i] == ':';
    level.separated = true;
    level.filled = false;
    return pastSpaces(text, i + 1, end);
  };
  const auto wordEnd = [&](int j) {
    while (j < end && isWordChar(text[j])) ++j;
    return j;
  };

  for (int i = root.start(); i < end;) {
    const char c = text[i];
    Level& level = levels.back();
    switch (classOf(c)) {
      case kSpace:
        // A line break is mostly followed by indentation.
        i = SpaceRun::skip(text, c == ' ' ? i : i + 1, end);
        break;
      case kSeparator:
        i = separator(level, i);
        break;
      case kOpen: {
        if (level.filled) return false;
        const int kind = c == '{'   ? Node::BraceList
                         : c == '[' ? Node::BracketList
                                    : Node::ParenList;
        place(level, i, i, kind);
        levels.push_back({elements.size(), 0, c == '{' ? '}' : c == '[' ? ']' : ')'});
        ++i;
        break;
      }
      case kClose: {
        if (c != level.close) return false;
        // A lone bare word between brackets leaves the list empty.
        if (!level.separated && level.children == 1 && elements.back().kind() == Node::Untyped) {
          elements.pop();
          level.children = 0;
        }
        const std::size_t room = mayBeRoot(1) ? Node::kPoolRoom : 0;
        const Node* children = elements.moveOut(level.first, level.children, pool, room);
        Node& list = elements[level.first - 1];
        list.setEnd(++i);
        list.setChildren(children, level.children);
        levels.pop_back();
        i = separator(levels.back(), i);
        break;
      }
      case kQuote: {
        if (level.filled) return false;
        int j = stopInString(text, i + 1, end, c);
        bool escapes = false;
        while (j < end && text[j] == '\\') {
          escapes = true;
          j = stopInString(text, j + 2, end, c);
        }
        if (j >= end) return false;
        Node& string = place(level, i, j + 1, Node::StringLiteral);
        const std::size_t room = mayBeRoot(0) ? Node::kPoolRoom : 0;
        if (escapes) {
          Data data;
          Literal::readString(text, i, j + 1, data, pool, room);
          string.setString(data.stringValue.data(), data.stringValue.size());
        } else if (j > i + 1 && room) {
          const auto length = static_cast<std::size_t>(j - i - 1);
          char* copy = pool.allocateArray<char>(room + length) + room;
          std::memcpy(copy, text + i + 1, length);
          string.setString(copy, length);
        } else if (j > i + 1) {
          const auto length = static_cast<std::size_t>(j - i - 1);
          string.setString(strings.copy(i + 1, length, pool), length);
        }
        i = separator(level, pastSpaces(text, j + 1, end));
        break;
      }
      case kNumber: {
        if (level.filled) return false;
        // Most numbers of a scene are a single digit ("1, 0, 0, 0").
        const auto digit = static_cast<unsigned>(c - '0');
        if (digit < 10 && (i + 1 == end || !isWordChar(text[i + 1]))) {
          place(level, i, i + 1, Node::IntLiteral).setNumber(digit);
          i = separator(level, i + 1);
          break;
        }
        int kind = Node::IntLiteral;
        Data data;
        const int numberEnd = Literal::readNumber(text, i, end, kind, data);
        if (numberEnd < end && classOf(text[numberEnd]) == kOther) {
          // Followed by a letter (an exponent, as in 4.61047419e-05), the
          // number is a bare word: no number by the rules.
          const int start = i;
          i = wordEnd(numberEnd);
          place(level, start, i, Node::Untyped);
        } else {
          place(level, i, numberEnd, kind).setNumber(data.doubleValue);
          i = numberEnd;
        }
        i = separator(level, i);
        break;
      }
      default: {
        // A bare word (true, null, nan...): an element without a kind.
        if (level.filled) return false;
        const int start = i;
        i = wordEnd(i);
        place(level, start, i, Node::Untyped);
        break;
      }
    }
  }
  if (levels.size() > 1) return false;
  if (levels[0].separated) {
    const std::size_t children = levels[0].children;
    root.setChildren(elements.moveOut(0, children, pool, Node::kPoolRoom), children);
  } else if (elements.size()) {
    // A single element: the root is that element over its whole range.
    const Node& only = elements[0];
    root.value_ = only.value_;
    root.count_ = only.count_;
    root.setKind(only.kind());
  }
  return true;
}

}  // namespace parse
