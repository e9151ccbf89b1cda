/*
 * Reading always overwrites: a node that is no number sets 0, and -2.7 sets -2.
 */
#include "qel/core/IntProperty.h"

#include "qel/core/Literals.h"
#include "qel/parse/Node.h"

namespace qel {

std::string IntProperty::serialize(const std::string&) const {
  return formatInt(value);
}

void IntProperty::readNode(const parse::Node& node) {
  value = node.intValue();
}

}  // namespace qel
