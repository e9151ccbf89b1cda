#pragma once

#include <string_view>

namespace parse {

// The value a parse node carries. A number sets intValue and doubleValue, a
// quoted string sets stringValue; every other node keeps 0, 0.0 and "".
// stringValue lies in the memory of the tree that holds the node and is valid
// as long as that tree lives; copy it to keep it longer.
class Data {
 public:
  int intValue = 0;
  double doubleValue = 0.0;
  std::string_view stringValue;
};

}  // namespace parse
