/*
 * Hands the matrix's own storage to the component list, so a node with three children changes only
 * m[0] to m[2].
 */
#include "qel/core/Mat4Property.h"

#include "qel/core/ComponentList.h"
#include "qel/parse/Node.h"

namespace qel {

std::string Mat4Property::serialize(const std::string& indent) const {
  return ComponentList::write(m, indent);
}

void Mat4Property::readNode(const parse::Node& node) {
  ComponentList::read(m, node);
}

}  // namespace qel
