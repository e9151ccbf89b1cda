#pragma once

#include <string>
#include <utility>

#include "qel/core/Serializable.h"

namespace qel {

// A string member of a described object. Written with quoteString; read as
// the node's string ("" for anything that is not a quoted string).
class StringProperty : public Serializable {
 public:
  std::string serialize(const std::string& indent) const override;
  void readNode(const parse::Node& node) override;

  StringProperty() = default;
  StringProperty(std::string v) : value(std::move(v)) {}
  // text must be zero-terminated (and not null).
  StringProperty(const char* text) : value(text) {}

  operator const std::string&() const { return value; }
  StringProperty& operator=(std::string v) {
    value = std::move(v);
    return *this;
  }
  StringProperty& operator=(const char* text) {
    value = text;
    return *this;
  }
  std::string& get() { return value; }
  const std::string& get() const { return value; }

  std::string value;
};

}  // namespace qel
