/*
 * Turns a string member into a quoted literal and takes it back from a parsed node.
 */
#include "qel/core/StringProperty.h"

#include "qel/core/Literals.h"
#include "qel/parse/Node.h"

namespace qel {

std::string StringProperty::serialize(const std::string&) const {
  return quoteString(value);
}

void StringProperty::readNode(const parse::Node& node) {
  value = node.stringValue();
}

}  // namespace qel
