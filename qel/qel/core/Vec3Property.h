#pragma once

#include "qel/core/Serializable.h"
#include "qel/math/Vec3.h"

namespace qel {

// A Vec3 member of a described object; it is the vector itself. Written as
// "[ x, y, z ]"; read from the node's children in order (component i is set
// when the node has more than i children; the others keep their values).
class Vec3Property : public Vec3, public Serializable {
 public:
  std::string serialize(const std::string& indent) const override;
  void readNode(const parse::Node& node) override;

  Vec3Property() = default;
  Vec3Property(const Vec3& v) : Vec3(v) {}
};

}  // namespace qel
