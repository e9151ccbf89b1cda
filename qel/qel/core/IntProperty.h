#pragma once

#include "qel/core/Serializable.h"

namespace qel {

// An int member of a described object. Written as its decimal literal on
// the key's line; read as the node's integer (0 for anything that is not a
// number, decimals truncated toward zero).
class IntProperty : public Serializable {
 public:
  std::string serialize(const std::string& indent) const override;
  void readNode(const parse::Node& node) override;

  IntProperty() = default;
  IntProperty(int v) : value(v) {}

  operator int() const { return value; }
  IntProperty& operator=(int v) {
    value = v;
    return *this;
  }
  bool operator==(int v) const { return value == v; }
  int& get() { return value; }
  const int& get() const { return value; }

  int value = 0;
};

}  // namespace qel
