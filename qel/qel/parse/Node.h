#pragma once

#include <span>
#include <string>
#include <string_view>

#include "qel/parse/Data.h"
#include "qel/parse/NodeList.h"

namespace parse {

class NodePool;

// One node of the parse tree of description text. The root's constructor
// builds the whole tree; afterwards the tree is read-only.
//
// Ownership: the root (the node built from a text) owns the whole tree: its
// children, their value nodes, the lists of children and the strings all
// lie in memory of the root's own, which goes back to the system when the
// root is destroyed, at once and whatever the depth. Nodes of a tree are
// never destroyed one by one. No node keeps the text it was read from: its
// positions are offsets into the text the caller gave the root, and the
// string values are copies that live as long as the tree.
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
  int start() const { return start_; }
  int end() const { return end_; }
  int kind() const { return kind_; }
  // A number's value as an int (truncated toward zero and clamped, as atoi
  // and a cast read it) and as a double; 0 for every other kind.
  int intValue() const { return data_.intValue; }
  double doubleValue() const { return data_.doubleValue; }
  // A quoted string's text with its escapes resolved; "" for every other
  // kind. It lies in the tree's memory: copy it to keep it longer.
  std::string_view stringValue() const { return data_.stringValue; }
  // The value after a ":", or null.
  const Node* valueNode() const { return valueNode_; }
  NodeList children() const { return {children_.data(), children_.size()}; }

 private:
  // A node of the given kind whose contents a builder fills in.
  Node(int start, int end, int kind);
  friend class Builder;
  friend class OnePass;

  // A root keeps no pointer to its memory, so that every node is smaller:
  // the pool's address is stored just before the root's own children list
  // or, for a root that is a string, before its string.
  void keepPool(NodePool* pool);
  NodePool* pool() const;

  int start_ = 0;
  int end_ = 0;
  int kind_ = Untyped;
  Data data_;
  Node* valueNode_ = nullptr;
  std::span<Node* const> children_;
};

// The string of the value node of the first child whose string is "type"
// and that has a value; "" when there is none.
std::string findType(const Node& node);

}  // namespace parse
