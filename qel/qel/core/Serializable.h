#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace parse {
class Node;
}

namespace qel {

// The base of every object that is written to and read from description
// text. A subclass registers its members with addProperty in its
// constructor, after constructing them; the registration order is the order
// of the entries in the written text. Writing and reading then work from the
// table alone; subclasses change the text only by overriding the eight
// virtual operations below (which come first, in this order, in every
// described class).
//
// The table holds offsets relative to this Serializable subobject, so copies
// and moves (member-wise) read and write their own members.
class Serializable {
 public:
  enum Kind : std::int32_t {
    IntKind = 0,         // int
    DoubleKind = 1,      // double
    StringKind = 2,      // std::string
    ObjectKind = 3,      // any Serializable, value properties included
    DoubleListKind = 4,  // std::vector<double>
    IntListKind = 5,     // std::vector<int>
    StringListKind = 6,  // std::vector<std::string>
  };

  struct Property {
    std::int32_t kind;
    std::string key;
    std::int64_t offset;  // from this Serializable subobject to the member
  };

  // openingText + bodyText + closingText, all at indent. Files and
  // documents are written with the empty indent.
  virtual std::string serialize(const std::string& indent) const;
  // Parses text up to its first zero byte and reads the tree with readNode.
  // Never fails: what cannot be read leaves members as they were.
  virtual void deserialize(const std::string& text);
  // Calls readEntry for every child of node that is a quoted key with a
  // value; skips the other children.
  virtual void readNode(const parse::Node& node);
  // Applies one "key" : value entry: "name" and "type" set those strings,
  // then every property registered under the key reads the value. keyNode
  // must have a valueNode.
  virtual void readEntry(const parse::Node& keyNode);
  // Writes serialize("") and a line feed to standard output.
  virtual void print() const;
  // "{\n" whatever the indent.
  virtual std::string openingText(const std::string& indent) const;
  // The "type" and "name" lines (when not empty) and one line per property
  // at indent + indentUnit; the last property line has no comma and every
  // line ends in a line feed. An override that appends lines of its own
  // must first add a comma before the final line feed when the base text
  // ends with a property line.
  virtual std::string bodyText(const std::string& indent) const;
  // indent + "}", without a line feed.
  virtual std::string closingText(const std::string& indent) const;

  virtual ~Serializable() = default;

  Serializable() = default;
  Serializable(const Serializable&) = default;
  Serializable(Serializable&&) = default;
  Serializable& operator=(const Serializable&) = default;
  Serializable& operator=(Serializable&&) = default;

  std::string type;
  std::string name;
  std::vector<Property> properties;

 protected:
  // Each call appends one table entry; member must be a member of this
  // object (its address is only used to compute the offset). The same key
  // may be registered more than once; every such property is written and
  // read.
  void addProperty(const std::string& key, int& member);
  void addProperty(const std::string& key, double& member);
  void addProperty(const std::string& key, std::string& member);
  void addProperty(const std::string& key, Serializable& member);
  void addProperty(const std::string& key, std::vector<double>& member);
  void addProperty(const std::string& key, std::vector<int>& member);
  void addProperty(const std::string& key, std::vector<std::string>& member);

 private:
  void add(Kind kind, const std::string& key, const void* member);
  template <class T>
  T& member(const Property& property);
  template <class T>
  const T& member(const Property& property) const;
  std::string valueText(const Property& property, const std::string& indent) const;
  void readValue(const Property& property, const parse::Node& value);
};

}  // namespace qel
