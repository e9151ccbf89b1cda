/*
 * Writes an int through formatInt and takes it back from the node's integer.
 */
#include "qel/IntProperty.h"

#include "qel/Literals.h"
#include "qel/parse/Node.h"

namespace qel {

std::string IntProperty::serialize(const std::string&) const {
  return formatInt(value);
}

void IntProperty::readNode(const parse::Node& node) {
  value = node.data.intValue;
}

}  // namespace qel
