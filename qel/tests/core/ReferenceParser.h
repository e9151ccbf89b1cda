#pragma once

#include <string>

// The parser's rules applied literally: every node re-scans its own range
// (two phases, recursive), which is slow and deep but obviously faithful.
// The tests compare the real parser with it on small texts.
class ReferenceParser {
 public:
  // The tree over [start, end) of text, printed by TreeText's rules.
  static std::string tree(const std::string& text, int start, int end);
};
