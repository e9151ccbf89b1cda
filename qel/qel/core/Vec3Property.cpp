/*
 * Writes and reads a three-component vector by way of an array handed to ComponentList.
 */
#include "qel/core/Vec3Property.h"

#include <array>

#include "qel/core/ComponentList.h"
#include "qel/parse/Node.h"

namespace qel {

std::string Vec3Property::serialize(const std::string& indent) const {
  return ComponentList::write(std::array{x, y, z}, indent);
}

void Vec3Property::readNode(const parse::Node& node) {
  // Filled with the current values, which missing components keep.
  std::array components{x, y, z};
  ComponentList::read(components, node);
  x = components[0];
  y = components[1];
  z = components[2];
}

}  // namespace qel
