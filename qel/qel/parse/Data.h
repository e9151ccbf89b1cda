#pragma once

#include <string_view>

namespace parse {

// A single value as the builders read it, before it goes into its node: a
// number sets doubleValue, a quoted string stringValue, which lies in the
// tree's memory.
class Data {
 public:
  double doubleValue = 0.0;
  std::string_view stringValue;
};

}  // namespace parse
