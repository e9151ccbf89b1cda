#pragma once

#include <string>

namespace parse {

// A fault in description text that the forgiving reader passes over, at the
// line and column (both from 1; columns count bytes, a tab as one) where a
// person would look for it.
struct Finding {
  int line = 1;
  int column = 1;
  std::string message;

  // "FILE:LINE:COLUMN: MESSAGE", the form that editors and build tools jump
  // to.
  std::string describe(const std::string& file) const;

  bool operator==(const Finding&) const = default;
};

}  // namespace parse
