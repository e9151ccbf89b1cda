#pragma once

#include <string>

namespace parse {

// The value a parse node carries. A number sets intValue and doubleValue, a
// quoted string sets stringValue; every other node keeps 0, 0.0 and "".
class Data {
 public:
  virtual ~Data() = default;

  int intValue = 0;
  double doubleValue = 0.0;
  std::string stringValue;
};

}  // namespace parse
