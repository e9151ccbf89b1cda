/*
 * Values pass through nine-decimal text, so 1e-10 is written as 0 and reads back as 0.
 */
#include "qel/core/DoubleProperty.h"

#include "qel/core/Literals.h"
#include "qel/parse/Node.h"

namespace qel {

std::string DoubleProperty::serialize(const std::string&) const {
  return formatDouble(value);
}

void DoubleProperty::readNode(const parse::Node& node) {
  value = node.doubleValue();
}

}  // namespace qel
