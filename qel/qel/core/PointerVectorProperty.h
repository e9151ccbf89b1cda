#pragma once

#include <string>
#include <vector>

#include "qel/core/Literals.h"
#include "qel/core/Serializable.h"

namespace qel {

template <class T>
class PointerVectorProperty;

// A list member of a described object holding pointers to described objects
// (T derives from Serializable); it is the vector itself.
//
// The list does not own the objects: the class that holds it creates and
// deletes them. No element may be null while the list is written.
// Writing writes each object in full, one nesting level deeper. Reading does
// nothing: the owner reads the entry under the same key in its own
// readEntry, where it knows which class to create for each element.
template <class T>
class PointerVectorProperty<T*> : public Serializable, public std::vector<T*> {
 public:
  std::string serialize(const std::string& indent) const override {
    return listText(
        indent, static_cast<const std::vector<T*>&>(*this),
        [](const T* element, const std::string& inner) { return element->serialize(inner); });
  }

  void readNode(const parse::Node&) override {}
};

}  // namespace qel
