#pragma once

#include <string_view>
#include <vector>

#include "qel/parse/Finding.h"

namespace parse {

// Checks description text for the faults that the reader passes over
// silently, in the order they appear:
// - a "{", "[" or "(" that is never closed, or closed by another kind;
// - a closing bracket with nothing open to close;
// - two values with no "," or ":" between them (a missing comma);
// - a string whose closing quote is missing (it runs to the end);
// - text after the bracketed value that ends the description.
// Text that the engine writes never gives a finding. The checker reads only
// the text: it prints nothing and changes nothing that is read.
class Checker {
 public:
  // The text up to its end or its first zero byte, as a bank reads it,
  // after a leading UTF-8 byte-order mark (columns on the first line count
  // from after it, as editors show them).
  static std::vector<Finding> check(std::string_view text);

 private:
  explicit Checker(std::string_view text) : text_(text) {}

  struct Open {
    char bracket;
    std::size_t at;
  };

  void run();
  // Skips a quoted string from its opening quote; false when it never ends.
  bool skipString();
  void skipWord();

  std::string_view text_;
  std::size_t pos_ = 0;
  std::vector<Open> open_;
  // How many of open_ are "{", "[" and "(".
  std::size_t openOfKind_[3] = {};
  std::vector<Finding> findings_;
};

}  // namespace parse
