#pragma once

#include "qel/core/Serializable.h"
#include "qel/math/Vec2.h"

namespace qel {

// A Vec2 member of a described object; it is the vector itself. Written as
// "[ x, y ]"; read from the node's children in order (component i is set
// when the node has more than i children; the others keep their values).
class Vec2Property : public Vec2, public Serializable {
 public:
  std::string serialize(const std::string& indent) const override;
  void readNode(const parse::Node& node) override;

  Vec2Property() = default;
  Vec2Property(const Vec2& v) : Vec2(v) {}
};

}  // namespace qel
