/*
 * Renders a node's own fields, then by recursion its children in order and its value node if it
 * has one.
 */
#include "TreeText.h"

#include <cstdio>

#include "qel/parse/Node.h"

std::string TreeText::node(int kind, int start, int end, int intValue, double doubleValue,
                           std::string_view stringValue) {
  char numbers[96];
  // %a writes the double exactly, in hexadecimal, so even a difference in the last bit shows.
  std::snprintf(numbers, sizeof numbers, "%d@%d-%d:%d:%a:", kind, start, end, intValue,
                doubleValue);
  return numbers + std::string(stringValue);
}

std::string TreeText::of(const parse::Node& n) {
  std::string out =
      node(n.kind(), n.start(), n.end(), n.intValue(), n.doubleValue(), n.stringValue()) + "(";
  for (const parse::Node* child : n.children()) out += of(*child) + ";";
  out += ")";
  if (n.valueNode()) out += "=>" + of(*n.valueNode());
  return out;
}
