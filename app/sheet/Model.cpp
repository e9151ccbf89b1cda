/*
 * Gives a sheet's settings their defaults and reads and writes them as keyed entries. The basic
 * settings are registered with addProperty and left to Serializable. The optional ones are listed
 * in the kOptionals table instead, which drives their reading, their writing and the check of
 * their values' sort. An optional setting is written only when it differs from its default, so its
 * default is stated twice, in the constructor and in the table, and the two must agree.
 */
#include "sheet/Model.h"

#include <algorithm>
#include <string>

#include "qel/core/Literals.h"
#include "qel/parse/Node.h"

namespace {

// The printable ASCII characters and one more space: 16 columns by 6 rows.
std::string defaultText() {
  // From 32 to 126 there are 95 characters; the added space makes 96, which fills the default grid
  // of 16 x 6 exactly.
  std::string text;
  for (char c = ' '; c <= '~'; ++c) text += c;
  return text + ' ';
}

}  // namespace

// The grid defaults depend on each other: the deltas are the image size divided by columns and
// rows, 64 and about 85.33 pixels. The divisions are in floating point, as whole numbers would cut
// the second to 85.
Model::Model()
    : fontName("Helvetica"),
      fontSize(40),
      backgroundColor(qel::Color(1, 1, 1, 0)),
      textColor(qel::Color(0, 0, 0, 1)),
      imageWidth(1024),
      imageHeight(512),
      numberOfRows(6),
      numberOfColumns(16),
      startX(10),
      startY(10),
      deltaX(1024.0 / 16),
      deltaY(512.0 / 6),
      text(defaultText()),
      bottomUp(false),
      antialias(true),
      distanceField(0),
      outlineWidth(0),
      outlineColor(qel::Color(0, 0, 0, 1)),
      shadowOffset(Vec2{0, 0}),
      shadowBlur(0),
      shadowColor(qel::Color(0, 0, 0, 0.5)),
      wholePixels(false),
      fontFile("") {
  // The keys in kOptionals are left out here, since a registered key would be handled by
  // Serializable as well as by the table.
  addProperty("fontName", fontName);
  addProperty("fontSize", fontSize);
  addProperty("backgroundColor", backgroundColor);
  addProperty("textColor", textColor);
  addProperty("imageWidth", imageWidth);
  addProperty("imageHeight", imageHeight);
  addProperty("numberOfColumns", numberOfColumns);
  addProperty("numberOfRows", numberOfRows);
  addProperty("startX", startX);
  addProperty("startY", startY);
  addProperty("deltaX", deltaX);
  addProperty("deltaY", deltaY);
  addProperty("text", text);
  addProperty("bottomUp", bottomUp);
}

Model::~Model() = default;

namespace {

// What an optional setting's value must be: a number, a quoted text, or a
// list of that many numbers.
enum Sort : int { kText = -1, kNumber = 0, kPair = 2, kColor = 4 };

// One optional setting: its key, its sort, its member and its default.
struct Optional {
  const char* key;
  Sort sort;
  // Finds the member in whichever model is passed, so that one static table serves them all.
  const qel::Serializable& (*member)(const Model&);
  // When true, bodyText leaves the entry out and optionalIsSet answers false.
  bool (*isDefault)(const Model&);
};

// Compares exactly, so even the slightest change of a colour counts as set and is written.
bool sameColor(const qel::Color& a, const qel::Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The order here is the order of optionalKeys and of the written entries. On-off settings have the
// sort kNumber. Antialias is on by default, so its value itself is the answer to isDefault, where
// wholePixels negates its own.
const Optional kOptionals[] = {
    {"antialias", kNumber, [](const Model& m) -> const qel::Serializable& { return m.antialias; },
     [](const Model& m) { return m.antialias.value; }},
    {"distanceField", kNumber, [](const Model& m) -> const qel::Serializable& { return m.distanceField; },
     [](const Model& m) { return m.distanceField.value == 0; }},
    {"outlineWidth", kNumber, [](const Model& m) -> const qel::Serializable& { return m.outlineWidth; },
     [](const Model& m) { return m.outlineWidth.value == 0; }},
    {"outlineColor", kColor, [](const Model& m) -> const qel::Serializable& { return m.outlineColor; },
     [](const Model& m) { return sameColor(m.outlineColor, qel::Color(0, 0, 0, 1)); }},
    {"shadowOffset", kPair, [](const Model& m) -> const qel::Serializable& { return m.shadowOffset; },
     [](const Model& m) { return m.shadowOffset.x == 0 && m.shadowOffset.y == 0; }},
    {"shadowBlur", kNumber, [](const Model& m) -> const qel::Serializable& { return m.shadowBlur; },
     [](const Model& m) { return m.shadowBlur.value == 0; }},
    {"shadowColor", kColor, [](const Model& m) -> const qel::Serializable& { return m.shadowColor; },
     [](const Model& m) { return sameColor(m.shadowColor, qel::Color(0, 0, 0, 0.5)); }},
    {"wholePixels", kNumber, [](const Model& m) -> const qel::Serializable& { return m.wholePixels; },
     [](const Model& m) { return !m.wholePixels.value; }},
    {"fontFile", kText, [](const Model& m) -> const qel::Serializable& { return m.fontFile; },
     [](const Model& m) { return m.fontFile.value.empty(); }},
};

// Null for any key outside the table, registered ones such as fontName included.
const Optional* findOptional(const std::string& key) {
  for (const Optional& optional : kOptionals)
    if (key == optional.key) return &optional;
  return nullptr;
}

}  // namespace

const std::vector<std::string>& Model::optionalKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> list;
    for (const Optional& optional : kOptionals) list.push_back(optional.key);
    return list;
  }();
  return keys;
}

// False for an unknown key too, not only for a setting at its default.
bool Model::optionalIsSet(const std::string& key) const {
  const Optional* optional = findOptional(key);
  return optional && !optional->isDefault(*this);
}

namespace {

bool isNumber(const parse::Node& node) {
  return node.kind() == parse::Node::IntLiteral || node.kind() == parse::Node::DoubleLiteral;
}

bool isList(const parse::Node& node) {
  return node.kind() == parse::Node::BraceList || node.kind() == parse::Node::BracketList ||
         node.kind() == parse::Node::ParenList;
}

bool hasSort(const parse::Node& node, Sort sort) {
  if (sort == kText) return node.kind() == parse::Node::StringLiteral;
  if (sort == kNumber) return isNumber(node);
  // kPair and kColor are themselves the list lengths, 2 and 4; kText, being negative, has to be
  // dealt with before this cast.
  if (!isList(node) || node.children().size() != static_cast<size_t>(sort)) return false;
  for (const parse::Node* child : node.children())
    if (!isNumber(*child)) return false;
  return true;
}

}  // namespace

// An empty result means there is nothing to report: the key is not optional, has no value, or its
// value has the right sort. A shadowOffset of 3 gives "shadowOffset is 3, not a list of 2
// numbers".
std::string Model::wrongSort(const parse::Node& keyNode, std::string_view text) {
  const Optional* optional = findOptional(std::string(keyNode.stringValue()));
  if (!optional || !keyNode.valueNode() || hasSort(*keyNode.valueNode(), optional->sort)) return {};
  const parse::Node& value = *keyNode.valueNode();
  constexpr int kShown = 40;
  // The node's start and end are offsets into `text`, so it must be the same text the node was
  // parsed from. A value of 55 chars is cut to its first 40 and gets the dots.
  std::string shown(text.substr(value.start(), std::min(value.end() - value.start(), kShown)));
  if (value.end() - value.start() > kShown) shown += "...";
  const char* wanted = optional->sort == kText     ? "a quoted text"
                       : optional->sort == kNumber ? "a number (digits, '-' and '.')"
                       : optional->sort == kPair   ? "a list of 2 numbers"
                                                   : "a list of 4 numbers";
  return std::string(optional->key) + " is " + shown + ", not " + wanted;
}

// The table hands out const references, but the members belong to this non-const model, so casting
// the const away to read into them is allowed. A key without a value leaves its optional member
// unchanged.
void Model::readEntry(const parse::Node& keyNode) {
  Serializable::readEntry(keyNode);
  const Optional* optional = findOptional(std::string(keyNode.stringValue()));
  if (optional && keyNode.valueNode())
    const_cast<qel::Serializable&>(optional->member(*this)).readNode(*keyNode.valueNode());
}

std::string Model::bodyText(const std::string& indent) const {
  std::string lines;
  for (const Optional& optional : kOptionals) {
    if (optional.isDefault(*this)) continue;
    // The value gets one more level of indent than its key, for values that take several lines.
    const std::string value =
        optional.member(*this).serialize(indent + std::string(qel::indentUnit));
    lines += qel::entryLine(indent, optional.key, value);
  }
  // The registered settings come first and the optional ones are added after them; with every
  // optional setting at its default, the base's text is returned as it is.
  const std::string body = Serializable::bodyText(indent);
  return lines.empty() ? body : qel::appendEntries(body, lines);
}
