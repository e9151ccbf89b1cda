/*
 * Passes the four channels through a component list. The array starts from the current channels,
 * so a node with two children changes r and g and leaves b and a.
 */
#include "qel/core/ColorProperty.h"

#include <array>

#include "qel/core/ComponentList.h"
#include "qel/parse/Node.h"

namespace qel {

std::string ColorProperty::serialize(const std::string& indent) const {
  return ComponentList::write(std::array{r, g, b, a}, indent);
}

void ColorProperty::readNode(const parse::Node& node) {
  std::array components{r, g, b, a};
  ComponentList::read(components, node);
  r = components[0];
  g = components[1];
  b = components[2];
  a = components[3];
}

}  // namespace qel
