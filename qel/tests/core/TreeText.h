#pragma once

#include <string>
#include <string_view>

namespace parse {
class Node;
}

// One line of text for a whole parse tree, so that trees compare as
// strings: kind@start-end, the three values, (children), =>value.
class TreeText {
 public:
  static std::string of(const parse::Node& node);
  static std::string node(int kind, int start, int end, int intValue, double doubleValue,
                          std::string_view stringValue);
};
