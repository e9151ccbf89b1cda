/*
 * Writes and reads objects from a table of kind, key and offset that addProperty fills. Writing
 * goes from serialize through bodyText to valueText for each property; reading goes from readNode
 * through readEntry to readValue. Both directions recurse into nested objects through their
 * virtual methods, so an override in a member takes effect there too. A new kind needs a case in
 * both switches.
 */
#include "qel/core/Serializable.h"

#include <algorithm>
#include <cstdio>

#include "qel/core/Literals.h"
#include "qel/parse/Node.h"

namespace qel {

namespace {

// An actor's table: the node's four entries and its own four.
constexpr std::size_t kFirstTableRoom = 8;

std::string formatValue(int value) {
  return formatInt(value);
}
std::string formatValue(double value) {
  return formatDouble(value);
}
std::string formatValue(const std::string& value) {
  return quoteString(value);
}

}  // namespace

// The offset is measured from this Serializable subobject, not from the start of the full object,
// and member() adds it to the same base.
void Serializable::add(Kind kind, const std::string& key, const void* member) {
  const auto offset = static_cast<const char*>(member) - reinterpret_cast<const char*>(this);
  // Tables are built once per object, many thousands of them for a scene:
  // room for a node's table at the first entry spares the growth by ones.
  if (properties.size() == properties.capacity())
    properties.reserve(std::max<std::size_t>(kFirstTableRoom, 2 * properties.size()));
  properties.push_back(Property{kind, key, offset});
}

void Serializable::addProperty(const std::string& key, int& member) {
  add(IntKind, key, &member);
}
void Serializable::addProperty(const std::string& key, double& member) {
  add(DoubleKind, key, &member);
}
void Serializable::addProperty(const std::string& key, std::string& member) {
  add(StringKind, key, &member);
}
void Serializable::addProperty(const std::string& key, Serializable& member) {
  // The address taken is that of the member's Serializable part, which need not be where the
  // member begins (ColorProperty has Color as its first base). member<Serializable> casts back to
  // exactly this address.
  add(ObjectKind, key, &member);
}
void Serializable::addProperty(const std::string& key, std::vector<double>& member) {
  add(DoubleListKind, key, &member);
}
void Serializable::addProperty(const std::string& key, std::vector<int>& member) {
  add(IntListKind, key, &member);
}
void Serializable::addProperty(const std::string& key, std::vector<std::string>& member) {
  add(StringListKind, key, &member);
}

// T must be the type the property was registered with. Nothing checks it here; readValue and
// valueText choose T from property.kind.
template <class T>
T& Serializable::member(const Property& property) {
  return *reinterpret_cast<T*>(reinterpret_cast<char*>(this) + property.offset);
}

template <class T>
const T& Serializable::member(const Property& property) const {
  return *reinterpret_cast<const T*>(reinterpret_cast<const char*>(this) + property.offset);
}

std::string Serializable::serialize(const std::string& indent) const {
  return openingText(indent) + bodyText(indent) + closingText(indent);
}

void Serializable::deserialize(const std::string& text) {
  const parse::Node root(text.c_str());
  // The tree lives only until this function returns, so an override of readNode or readEntry must
  // copy what it wants to keep.
  readNode(root);
}

void Serializable::readNode(const parse::Node& node) {
  for (const parse::Node* child : node.children()) {
    // The valueNode test is what lets readEntry dereference it without a check of its own.
    if (child->kind() == parse::Node::StringLiteral && child->valueNode()) readEntry(*child);
  }
}

void Serializable::readEntry(const parse::Node& keyNode) {
  const std::string_view key = keyNode.stringValue();
  const parse::Node& value = *keyNode.valueNode();
  if (key == "name") name = value.stringValue();
  if (key == "type") type = value.stringValue();
  // The loop has no early exit and also runs for "name" and "type", so a property registered under
  // either key is set along with the built-in string. A key that matches nothing is ignored.
  for (const Property& property : properties) {
    if (property.key == key) readValue(property, value);
  }
}

void Serializable::readValue(const Property& property, const parse::Node& value) {
  switch (property.kind) {
    case IntKind:
      member<int>(property) = value.intValue();
      break;
    case DoubleKind:
      member<double>(property) = value.doubleValue();
      break;
    case StringKind:
      member<std::string>(property) = value.stringValue();
      break;
    case ObjectKind:
      member<Serializable>(property).readNode(value);
      break;
    case DoubleListKind:
      // List kinds append without clearing: a member holding 1 that reads [2, 3] ends as 1, 2, 3.
      for (const parse::Node* child : value.children()) {
        member<std::vector<double>>(property).push_back(child->doubleValue());
      }
      break;
    case IntListKind:
      for (const parse::Node* child : value.children()) {
        member<std::vector<int>>(property).push_back(child->intValue());
      }
      break;
    case StringListKind:
      for (const parse::Node* child : value.children()) {
        member<std::vector<std::string>>(property).emplace_back(child->stringValue());
      }
      break;
  }
}

void Serializable::print() const {
  std::puts(serialize("").c_str());
}

std::string Serializable::openingText(const std::string&) const {
  return "{\n";
}

std::string Serializable::closingText(const std::string& indent) const {
  return indent + "}";
}

std::string Serializable::bodyText(const std::string& indent) const {
  const std::string inner = indent + indentUnit;
  std::string out;
  if (!type.empty()) out += inner + "\"type\" : " + quoteString(type) + ",\n";
  if (!name.empty()) out += inner + "\"name\" : " + quoteString(name) + ",\n";
  // The comma depends on the position in the table: with two properties the first line ends in
  // ",\n" and the second in "\n". The type and name lines above always carry one.
  for (size_t i = 0; i < properties.size(); ++i) {
    out += inner + '"' + properties[i].key + "\" : " + valueText(properties[i], inner);
    out += i + 1 < properties.size() ? ",\n" : "\n";
  }
  return out;
}

// indent is already that of the property's line. For an object written at "", a nested object gets
// two spaces here, puts its entries at four and its closing brace at two, level with its key.
std::string Serializable::valueText(const Property& property, const std::string& indent) const {
  // listText passes an inner indent to its writer; numbers and strings fit on one line and ignore
  // it.
  const auto text = [](const auto& value, const std::string&) { return formatValue(value); };
  switch (property.kind) {
    case IntKind:
      return formatInt(member<int>(property));
    case DoubleKind:
      return formatDouble(member<double>(property));
    case StringKind:
      return quoteString(member<std::string>(property));
    case ObjectKind:
      return member<Serializable>(property).serialize(indent);
    case DoubleListKind:
      return listText(indent, member<std::vector<double>>(property), text);
    case IntListKind:
      return listText(indent, member<std::vector<int>>(property), text);
    case StringListKind:
      return listText(indent, member<std::vector<std::string>>(property), text);
  }
  // Reached only when kind, a plain integer in the table, holds none of the Kind values; the entry
  // then has empty text.
  return {};
}

}  // namespace qel
