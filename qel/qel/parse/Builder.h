#pragma once

#include <cstddef>
#include <vector>

#include "qel/parse/SeparatorLinks.h"

namespace parse {

class Node;
class NodePool;

// Builds the tree of one root node from its text, top-down with a work
// list instead of recursion, so that nesting depth costs neither stack nor
// repeated scans. It reads any text; OnePass is quicker on well-formed text.
class Builder {
 public:
  // root must have start and end set in text and no children yet; the
  // tree's memory comes from pool.
  Builder(Node& root, const char* text, NodePool& pool);

 private:
  struct Pending {
    Node* node;  // a bracket node whose inside is still to be built
    int first;   // its first character, the opening bracket
    int last;    // its last character, the closing bracket
    int event;   // the opening bracket's event (SeparatorLinks)
  };

  // Elements of an unbracketed list: the segments of [start, end) between
  // the separators from firstSeparator on, appended to parent. firstEvent is
  // the event that a bracket opening the first segment would be.
  void buildList(Node& parent, int start, int end, int firstEvent, int firstSeparator);
  Node* block(const Node& owner, std::size_t count);
  // A single element over the trimmed range [start, end), built in place
  // (memory for a node). event: as for buildList.
  Node* buildElement(void* place, int kind, int start, int end, int event);
  // Gives node the kind and value of the trimmed range [start, end); a list
  // is queued to have its inside built.
  void fill(Node& node, int kind, int start, int end, int event);
  void buildInside(const Pending& bracket);
  void trim(int& start, int& end) const;

  const char* text_;
  NodePool& pool_;
  const Node* root_;
  SeparatorLinks links_;
  std::vector<Pending> pending_;
};

}  // namespace parse
