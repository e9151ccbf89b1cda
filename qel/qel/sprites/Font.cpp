// Metrics, reading and writing.
#include "qel/sprites/Font.h"

#include <cstddef>

#include "qel/Literals.h"
#include "qel/Stop.h"
#include "qel/parse/Node.h"

namespace qel {

namespace {

// "[", the values with a line break before each one that starts a grid row,
// then "]" on a line of its own. A grid without columns breaks nowhere.
std::string widthListText(const std::vector<double>& values, int columns,
                          const std::string& indent) {
  std::string out = "[";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (columns > 0 && i % static_cast<std::size_t>(columns) == 0)
      out += "\n" + indentUnit + indentUnit + indentUnit + indent;
    out += formatDouble(values[i]);
    if (i + 1 < values.size()) out += ", ";
  }
  return out + "\n" + indentUnit + indentUnit + indent + "]";
}

void readList(std::vector<double>& list, const parse::Node& value) {
  list.clear();
  for (const parse::Node* child : value.children) list.push_back(child->data.doubleValue);
}

}  // namespace

Font::Font() : widths(128, 32.0) {
  type = "Font";
}

Font::~Font() = default;

void Font::readEntry(const parse::Node& keyNode) {
  Sprite::readEntry(keyNode);
  const std::string_view key = keyNode.data.stringValue;
  const parse::Node& value = *keyNode.valueNode;
  if (key == "widths") {
    readList(widths, value);
  } else if (key == "lefts") {
    readList(lefts, value);
  } else if (key == "lineHeight") {
    lineHeight = value.data.doubleValue;
  } else if (key == "lineBottom") {
    lineBottom = value.data.doubleValue;
  } else if (key == "widthScale") {
    widthScale = value.data.doubleValue;
  } else if (key == "spacing") {
    spacing = value.data.doubleValue;
  } else if (key == "baseChar") {
    baseChar = value.data.stringValue.empty() ? '\0' : value.data.stringValue[0];
  }
}

std::string Font::bodyText(const std::string& indent) const {
  std::string lines = entryLine(indent, "lineHeight", formatDouble(lineHeight)) +
                      entryLine(indent, "lineBottom", formatDouble(lineBottom));
  if (widthScale != 1) lines += entryLine(indent, "widthScale", formatDouble(widthScale));
  if (spacing != 0) lines += entryLine(indent, "spacing", formatDouble(spacing));
  lines += entryLine(indent, "widths", widthListText(widths, numberOfColumns, indent));
  lines += entryLine(indent, "lefts", widthListText(lefts, numberOfColumns, indent));
  // Escaped, so that a quote or backslash as the first character reads back.
  if (baseChar != ' ') lines += entryLine(indent, "baseChar", quoteString({baseChar}, '\''));
  return appendEntries(Sprite::bodyText(indent), lines);
}

int Font::glyphNumber(int ch) const {
  return static_cast<signed char>(ch) - baseChar;
}

bool Font::hasGlyph(int ch) const {
  const int glyph = glyphNumber(ch);
  return glyph >= 0 && static_cast<std::size_t>(glyph) < widths.size();
}

// A game that shows what its player types must not die on a key its font
// lacks: such a character warns once and takes no room.
double Font::charWidth(int ch) const {
  if (!hasGlyph(ch)) {
    const auto code = static_cast<unsigned char>(ch);
    if (!warnedCharacters[code]) {
      warn("charWidth: Attempt to access off the edge of widths array: %d\n", ch);
      warnedCharacters[code] = true;
    }
    return 0;
  }
  return (widths[static_cast<std::size_t>(glyphNumber(ch))] + spacing) * widthScale;
}

double Font::charLeft(int ch) const {
  const int glyph = glyphNumber(ch);
  if (glyph < 0 || static_cast<std::size_t>(glyph) >= lefts.size()) return 0;
  return widthScale * lefts[static_cast<std::size_t>(glyph)];
}

}  // namespace qel
