/*
 * Reading goes through the node's integer, so -3 reads as true and is written back as 1.
 */
#include "qel/core/BoolProperty.h"

#include "qel/parse/Node.h"

namespace qel {

std::string BoolProperty::serialize(const std::string&) const {
  return value ? "1" : "0";
}

void BoolProperty::readNode(const parse::Node& node) {
  value = node.intValue() != 0;
}

}  // namespace qel
