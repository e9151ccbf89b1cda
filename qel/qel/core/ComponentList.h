#pragma once

#include <span>
#include <string>

namespace parse {
class Node;
}

namespace qel {

// The shared literal form of the vector-like value properties (vectors,
// colours, matrices): their components as one list on one line.
class ComponentList {
 public:
  // "[ c0, c1, ... ]": the components written as a list of DoubleProperty
  // in the list layout at indent, compacted onto one line.
  static std::string write(std::span<const double> components, const std::string& indent);
  // Component i takes the double of child i of node, for the children that
  // node has; the other components keep their values.
  static void read(std::span<double> components, const parse::Node& node);
};

}  // namespace qel
