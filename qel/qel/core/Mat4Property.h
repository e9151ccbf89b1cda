#pragma once

#include "qel/core/Serializable.h"
#include "qel/math/Mat4.h"

namespace qel {

// A Mat4 member of a described object, the identity by default; it is the
// matrix itself. Written as the sixteen elements in storage (column) order,
// "[ e0, e1, ..., e15 ]"; read from the node's children in order, so a
// shorter list sets only the leading elements.
class Mat4Property : public Mat4, public Serializable {
 public:
  std::string serialize(const std::string& indent) const override;
  void readNode(const parse::Node& node) override;

  Mat4Property() = default;
  Mat4Property(const Mat4& m) : Mat4(m) {}
};

}  // namespace qel
