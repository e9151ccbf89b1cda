#pragma once

#include "qel/core/Serializable.h"
#include "qel/math/Color.h"

namespace qel {

// A colour member of a described object, opaque white by default; it is the
// colour itself (r, g, b, a refer to its own fields, also in copies).
// Written as "[ r, g, b, a ]"; read from the node's children in order
// (component i is set when the node has more than i children; the others
// keep their values).
class ColorProperty : public Color, public Serializable {
 public:
  std::string serialize(const std::string& indent) const override;
  void readNode(const parse::Node& node) override;

  ColorProperty() : Color(1, 1, 1, 1) {}
  ColorProperty(const Color& c) : Color(c) {}
};

}  // namespace qel
