#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

namespace parse {

class NodeList;
class NodePool;

// One node of the parse tree of description text. The root's constructor
// builds the whole tree; afterwards the tree is read-only.
//
// Ownership: the root (the node built from a text) owns the whole tree: its
// children, their value nodes and the strings all lie in memory of the
// root's own, which goes back to the system when the root is destroyed, at
// once and whatever the depth. Nodes of a tree are never destroyed one by
// one. No node keeps the text it was read from: its positions are offsets
// into the text the caller gave the root, and the string values are copies
// that live as long as the tree (strings with the same bytes may share one).
//
// A node takes 24 bytes: the children of a node lie side by side with the
// value nodes of the list after them, a number, a string and a list of
// children share one place, since a node is only ever one of them, and the
// kind takes the top bits of the positions and the count, which no text
// that a node can describe reaches (INT_MAX bytes).
class Node {
 public:
  enum Kind : int {
    Untyped = 0,
    IntLiteral = 1,
    DoubleLiteral = 2,
    StringLiteral = 3,
    BraceList = 4,
    BracketList = 5,
    ParenList = 6,
  };

  // Parses the zero-terminated text up to its zero byte: start is 0, end
  // its length (texts longer than INT_MAX bytes are cut there).
  explicit Node(const char* text);
  // Parses the range [start, end) of text; bytes outside it are never read.
  // A UTF-8 byte-order mark that begins the range is skipped (the root's
  // start is then after it), as JSON readers skip it.
  Node(const char* text, int start, int end);
  ~Node();

  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // Where the node lies in the text: [start, end). A string's range holds
  // its quotes, a list's its brackets.
  int start() const { return static_cast<int>(start_ & kLow); }
  int end() const { return static_cast<int>(end_ & kLow); }
  int kind() const {
    return static_cast<int>((start_ >> 31) | (end_ >> 31 << 1) | (count_ >> 31 << 2));
  }
  // A number's value as an int (truncated toward zero and clamped, as atoi
  // and a cast read it) and as a double; 0 for every other kind.
  int intValue() const {
    if (!isNumber()) return 0;
    const double number = value_.number;
    return number >= INT_MAX ? INT_MAX : number > INT_MIN ? static_cast<int>(number) : INT_MIN;
  }
  double doubleValue() const { return isNumber() ? value_.number : 0.0; }
  // A quoted string's text with its escapes resolved; "" for every other
  // kind. It lies in the tree's memory: copy it to keep it longer.
  std::string_view stringValue() const {
    return kind() == StringLiteral ? std::string_view(value_.string, count()) : std::string_view();
  }
  // The value after a ":", or null.
  const Node* valueNode() const { return valueOffset_ ? this + valueOffset_ : nullptr; }
  // Defined in NodeList.h, which this header includes.
  NodeList children() const;

 private:
  friend class Builder;
  friend class OnePass;
  struct Relocate {};

  static constexpr std::uint32_t kLow = 0x7FFFFFFF;
  static constexpr std::uint32_t kHigh = 0x80000000;

  // A node of the given kind whose contents a builder fills in.
  Node(int start, int end, int kind)
      : start_(static_cast<std::uint32_t>(start) | (kind & 1 ? kHigh : 0)),
        end_(static_cast<std::uint32_t>(end) | (kind & 2 ? kHigh : 0)),
        count_(kind & 4 ? kHigh : 0) {}
  // A builder's copy of a node it moves to its place in the tree; its value
  // node is the builder's to place.
  Node(Relocate, const Node& from)
      : start_(from.start_),
        end_(from.end_),
        value_(from.value_),
        count_(from.count_),
        valueOffset_(from.valueOffset_) {}

  bool isNumber() const { return kind() - 1u < 2u; }
  bool hasChildren() const { return !isNumber() && kind() != StringLiteral; }
  std::uint32_t count() const { return count_ & kLow; }
  void setKind(int kind);
  void setEnd(int end) { end_ = static_cast<std::uint32_t>(end) | (end_ & kHigh); }
  void setNumber(double number) { value_.number = number; }
  void setString(const char* string, std::size_t length);
  void setChildren(const Node* first, std::size_t count);
  // The value node, placed at value.
  void setValue(const Node* value) { valueOffset_ = static_cast<std::int32_t>(value - this); }
  // A root's pool lies just before its children or its string, for which
  // the builders leave this room; null when the tree needs none.
  static constexpr std::size_t kPoolRoom = 8;
  NodePool** poolPlace() const;

  union Value {
    double number;
    const char* string;
    const Node* children = nullptr;  // also for a node that has none
  };

  std::uint32_t start_ = 0;  // the top bit: the kind's lowest bit
  std::uint32_t end_ = 0;    // the top bit: the kind's middle bit
  Value value_;
  // Of the string's bytes or of the children; the top bit: the kind's
  // highest.
  std::uint32_t count_ = 0;
  std::int32_t valueOffset_ = 0;  // to the value node, in nodes; 0 for none
};

// The string of the value node of the first child whose string is "type"
// and that has a value; "" when there is none.
std::string findType(const Node& node);

}  // namespace parse

// The list reads the nodes, so it follows their class.
#include "qel/parse/NodeList.h"
