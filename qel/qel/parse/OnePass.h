#pragma once

namespace parse {

class Node;
class NodePool;

// Builds the tree of well-formed text in one pass: elements that are
// numbers, quoted strings, bare words (exponent numbers such as 1.5e-05,
// true, null: elements without a kind) or lists in matching brackets,
// separated by "," and ":", with white space around them. That is all that
// the writer of described objects and the writers of other tools produce,
// and on such text the tree is the one the general rules give (Builder).
// Anything else (a bracket that is not closed or is closed by another kind,
// an unterminated string, two elements without a separator between them, a
// word running into a bracket or quote) makes it give up.
class OnePass {
 public:
  // root must have start and end set in text and nothing else. True when
  // the tree is built; false when the text is not well formed, root is then
  // unchanged and what was cut from pool is garbage.
  static bool build(Node& root, const char* text, NodePool& pool);
  // Whether build reads [start, end) of text, the tree then thrown away.
  static bool reads(const char* text, int start, int end);

 private:
  class Elements;
};

}  // namespace parse
