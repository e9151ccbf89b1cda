#pragma once

#include <span>
#include <string>

#include "qel/parse/Data.h"

namespace parse {

class NodePool;

// One node of the parse tree of description text. The root's constructor
// builds the whole tree; afterwards the tree is read-only.
//
// Ownership: the root (the node built from a text) owns the whole tree: its
// children, their value nodes, the lists of children and the strings all
// lie in memory of the root's own, which goes back to the system when the
// root is destroyed, at once and whatever the depth. Nodes of a tree are
// never destroyed one by one. No node owns `source`: the caller keeps the
// text alive for as long as it reads the tree's positions (the values in
// `data` are copies).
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

  const char* source = nullptr;
  int start = 0;
  int end = 0;
  int kind = Untyped;
  Data data;
  Node* valueNode = nullptr;  // the value after a ":", or null
  // In text order, never null; reads like a vector that cannot grow.
  std::span<Node* const> children;

 private:
  // A node of the given kind whose contents a builder fills in.
  Node(const char* text, int start, int end, int kind);
  friend class Builder;
  friend class OnePass;

  // A root keeps no pointer to its memory, so that every node is smaller:
  // the pool's address is stored just before the root's own children list
  // or, for a root that is a string, before its string.
  void keepPool(NodePool* pool);
  NodePool* pool() const;
};

// The string of the value node of the first child whose string is "type"
// and that has a value; "" when there is none.
std::string findType(const Node& node);

}  // namespace parse
