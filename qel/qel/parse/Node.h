#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "qel/parse/Data.h"

namespace parse {

// One node of the parse tree of description text. The root's constructor
// builds the whole tree; afterwards the tree is read-only.
//
// Ownership: a node owns its children and its valueNode and deletes them
// when it is destroyed (without recursion, so arbitrarily deep trees are
// safe). No node owns `source`: the caller keeps the text alive for as long
// as it reads the tree's positions (the values in `data` are copies).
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
  Node(const char* text, int start, int end);
  virtual ~Node();

  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // Nodes are many and small: they come from a pool of their own.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size);

  const char* source = nullptr;
  int start = 0;
  int end = 0;
  int kind = Untyped;
  Data data;
  Node* valueNode = nullptr;    // owned; the value after a ":", or null
  std::vector<Node*> children;  // owned, in text order, never null

 private:
  // A node of the given kind whose contents the Builder fills in.
  Node(const char* text, int start, int end, int kind);
  friend class Builder;
};

// The string of the value node of the first child whose string is "type"
// and that has a value; "" when there is none.
std::string findType(const Node& node);

}  // namespace parse
