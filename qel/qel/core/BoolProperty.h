#pragma once

#include "qel/core/Serializable.h"

namespace qel {

// A bool member of a described object. Written as 1 or 0; read as true when
// the node's integer is not 0 (so 0.5 reads as false).
class BoolProperty : public Serializable {
 public:
  std::string serialize(const std::string& indent) const override;
  void readNode(const parse::Node& node) override;

  BoolProperty() = default;
  BoolProperty(bool v) : value(v) {}

  operator bool() const { return value; }
  BoolProperty& operator=(bool v) {
    value = v;
    return *this;
  }
  bool& get() { return value; }
  const bool& get() const { return value; }

  bool value = false;
};

}  // namespace qel
