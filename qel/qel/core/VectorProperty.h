#pragma once

#include <string>
#include <vector>

#include "qel/core/Literals.h"
#include "qel/core/Serializable.h"
#include "qel/parse/Node.h"

namespace qel {

// A list member of a described object whose elements are value properties
// (T is one of IntProperty, DoubleProperty, ..., Mat4Property) held by
// value; it is the vector itself.
//
// Written in the list layout, each element's literal on a line of its own.
// Reading replaces the whole content: one default-constructed T per child
// of the node, each read from that child (the node may be any list kind).
template <class T>
class VectorProperty : public Serializable, public std::vector<T> {
 public:
  std::string serialize(const std::string& indent) const override {
    return listText(
        indent, static_cast<const std::vector<T>&>(*this),
        [](const T& element, const std::string& inner) { return element.serialize(inner); });
  }

  void readNode(const parse::Node& node) override {
    this->clear();
    this->reserve(node.children().size());
    for (const parse::Node* child : node.children()) {
      T element;
      element.readNode(*child);
      this->push_back(std::move(element));
    }
  }

  VectorProperty() = default;
  VectorProperty(std::vector<T> elements) : std::vector<T>(std::move(elements)) {}
};

}  // namespace qel
