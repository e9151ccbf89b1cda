#pragma once

#include "qel/core/Serializable.h"

namespace qel {

// A double member of a described object. Written with formatDouble (nine
// decimals at most); read as the node's double (0.0 for anything that is not
// a number).
class DoubleProperty : public Serializable {
 public:
  std::string serialize(const std::string& indent) const override;
  void readNode(const parse::Node& node) override;

  DoubleProperty() = default;
  DoubleProperty(double v) : value(v) {}

  operator double() const { return value; }
  DoubleProperty& operator=(double v) {
    value = v;
    return *this;
  }
  bool operator==(double v) const { return value == v; }
  double& get() { return value; }
  const double& get() const { return value; }

  double value = 0.0;
};

}  // namespace qel
