/*
 * Writes and reads a two-component vector by way of an array handed to ComponentList.
 */
#include "qel/core/Vec2Property.h"

#include <array>

#include "qel/core/ComponentList.h"
#include "qel/parse/Node.h"

namespace qel {

std::string Vec2Property::serialize(const std::string& indent) const {
  return ComponentList::write(std::array{x, y}, indent);
}

void Vec2Property::readNode(const parse::Node& node) {
  // Filled with the current values, which missing components keep.
  std::array components{x, y};
  ComponentList::read(components, node);
  x = components[0];
  y = components[1];
}

}  // namespace qel
