// Metrics, reading and writing.
#include "qel/sprites/Font.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>

#include "qel/core/Literals.h"
#include "qel/core/Stop.h"
#include "qel/core/Utf8.h"
#include "qel/parse/Node.h"

namespace qel {

namespace {

// "[", the values with a line break before each one that starts a grid row,
// then "]" on a line of its own. A grid without columns breaks nowhere.
std::string widthListText(const std::vector<double>& values, int columns,
                          const std::string& indent) {
  std::string out = "[";
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The columns test comes first because a remainder by 0 is undefined. With 3 columns and five
    // values, the breaks fall before indices 0 and 3.
    if (columns > 0 && i % static_cast<std::size_t>(columns) == 0)
      out += "\n" + indentUnit + indentUnit + indentUnit + indent;
    out += formatDouble(values[i]);
    if (i + 1 < values.size()) out += ", ";
  }
  return out + "\n" + indentUnit + indentUnit + indent + "]";
}

void readList(std::vector<double>& list, const parse::Node& value) {
  list.clear();
  for (const parse::Node* child : value.children()) list.push_back(child->doubleValue());
}

std::uint64_t pairKey(int first, int second) {
  // Puts first in the upper 32 bits and second in the lower. Going through uint32_t keeps a
  // negative second from sign-extending over first. The pair 65, 86 gives 65 * 2^32 + 86 =
  // 279172874326.
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(first)) << 32 |
         static_cast<std::uint32_t>(second);
}

// The one code point of a kerning entry's string, or -1.
std::int32_t onlyCharacter(const parse::Node& node) {
  if (node.kind() != parse::Node::StringLiteral || node.stringValue().empty()) return -1;
  const std::string_view text = node.stringValue();
  int length;
  const std::int32_t ch = decodeUtf8(text.data(), text.data() + text.size(), &length);
  return static_cast<std::size_t>(length) == text.size() ? ch : -1;
}

// "[", one "[first, second, amount]" per line, then "]" on a line of its own.
std::string kerningListText(const std::vector<Font::Kerning>& pairs, const std::string& indent) {
  std::string out = "[";
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    out += "\n" + indentUnit + indentUnit + indentUnit + indent + "[" +
           quoteString(encodeUtf8(pairs[i].first), '\'') + ", " +
           quoteString(encodeUtf8(pairs[i].second), '\'') + ", " +
           formatDouble(pairs[i].amount) + "]";
    if (i + 1 < pairs.size()) out += ",";
  }
  return out + "\n" + indentUnit + indentUnit + indent + "]";
}

}  // namespace

Font::Font() : widths(128, 32.0) {
  type = "Font";
  // The array has no initializer of its own; -1 marks an ASCII character without a glyph.
  asciiGlyphs_.fill(-1);
}

Font::~Font() = default;

void Font::readEntry(const parse::Node& keyNode) {
  Sprite::readEntry(keyNode);
  const std::string_view key = keyNode.stringValue();
  const parse::Node& value = *keyNode.valueNode();
  if (key == "widths") {
    readList(widths, value);
    widthsRead_ = true;
  } else if (key == "lefts") {
    readList(lefts, value);
    leftsRead_ = true;
  } else if (key == "lineHeight") {
    lineHeight = value.doubleValue();
  } else if (key == "lineBottom") {
    lineBottom = value.doubleValue();
  } else if (key == "widthScale") {
    widthScale = value.doubleValue();
  } else if (key == "spacing") {
    spacing = value.doubleValue();
  } else if (key == "baseChar") {
    baseChar = value.stringValue().empty() ? '\0' : value.stringValue()[0];
  } else if (key == "characters") {
    setCharacters(std::string(value.stringValue()));
  } else if (key == "kernings") {
    readKernings(value);
  } else if (key == "distanceField") {
    distanceField = value.doubleValue();
    // Past what a float holds, no renderer can hand it on.
    if (!(distanceField >= 0 && distanceField <= std::numeric_limits<float>::max())) {
      warn("Font '%s': distanceField %s is not a spread of 0 or more sheet pixels; the font is "
           "drawn as a plain font.\n",
           name.c_str(), formatDouble(distanceField).c_str());
      distanceField = 0;
    }
  } else {
    effects.read(key, value, "Font", name);
  }
}

// A malformed entry costs its own pair only.
void Font::readKernings(const parse::Node& value) {
  std::vector<Kerning> pairs;
  if (value.kind() != parse::Node::BracketList) {
    // Braces and parentheses hold children too, but are no list here.
    warn("Font '%s': kernings is not a list of [first character, second character, amount]; "
         "it is ignored.\n",
         name.c_str());
    setKernings({});
    return;
  }
  int number = 0;
  for (const parse::Node* entry : value.children()) {
    ++number;
    const auto& parts = entry->children();
    const bool isList = entry->kind() == parse::Node::BracketList && parts.size() == 3;
    const std::int32_t first = isList ? onlyCharacter(*parts[0]) : -1;
    const std::int32_t second = isList ? onlyCharacter(*parts[1]) : -1;
    const bool isNumber = isList && (parts[2]->kind() == parse::Node::IntLiteral ||
                                     parts[2]->kind() == parse::Node::DoubleLiteral);
    if (first < 0 || second < 0 || !isNumber) {
      warn("Font '%s': kernings entry %d is not [first character, second character, amount]; "
           "it is skipped.\n",
           name.c_str(), number);
      continue;
    }
    pairs.push_back({static_cast<char32_t>(first), static_cast<char32_t>(second),
                     parts[2]->doubleValue()});
  }
  setKernings(std::move(pairs));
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
  if (!characters_.empty())
    lines += entryLine(indent, "characters", quoteString(characters_, '\''));
  if (!kernings_.empty()) lines += entryLine(indent, "kernings", kerningListText(kernings_, indent));
  if (distanceField != 0) lines += entryLine(indent, "distanceField", formatDouble(distanceField));
  lines += effects.lines(indent);
  return appendEntries(Sprite::bodyText(indent), lines);
}

void Font::setCharacters(std::string utf8) {
  characters_ = std::move(utf8);
  ++lookupChanges_;
  asciiGlyphs_.fill(-1);
  glyphs_.clear();
  characterCount_ = 0;
  warnedLongCharacters = false;
  const char* end = characters_.data() + characters_.size();
  for (const char* p = characters_.data(); p < end; ++characterCount_) {
    int ch;
    p = readCharacter(p, end, &ch);
    const int glyph = static_cast<int>(characterCount_);
    if (ch < 0) continue;
    if (ch < 128) {
      if (asciiGlyphs_[static_cast<std::size_t>(ch)] < 0)
        asciiGlyphs_[static_cast<std::size_t>(ch)] = glyph;
    } else {
      glyphs_.emplace(static_cast<char32_t>(ch), glyph);  // the first place is kept
    }
  }
}

void Font::setKernings(std::vector<Kerning> pairs) {
  kernings_ = std::move(pairs);
  ++lookupChanges_;
  kerningAmounts_.clear();
  asciiKernsFirst_.reset();
  for (const Kerning& pair : kernings_) {
    kerningAmounts_[pairKey(static_cast<int>(pair.first), static_cast<int>(pair.second))] =
        pair.amount;
    if (pair.first < 128) asciiKernsFirst_[pair.first] = true;
  }
}

long long Font::gridCells() const {
  // Widened before multiplying, since 65536 by 65536 overflows int; a negative dimension counts as
  // 0.
  return static_cast<long long>(std::max(0, numberOfColumns.value)) *
         std::max(0, numberOfRows.value);
}

void Font::checkCharacters() const {
  if (warnedLongCharacters || static_cast<long long>(characterCount_) <= gridCells()) return;
  warn("Font '%s' has %zu characters for a grid of %lld cells: those past the grid have no "
       "glyph.\n",
       name.c_str(), characterCount_, gridCells());
  warnedLongCharacters = true;
}

int Font::characterGlyph(int ch) const {
  if (characters_.empty()) {
    if (ch < -128 || ch > 255) return -1;
    // The cast makes both forms of a byte agree: 233 and -23 both become -23. With a space (32) as
    // baseChar, 'A' gives 65 - 32 = 33 and either form of that byte gives -55, so callers must
    // test for below 0, not for -1.
    return static_cast<signed char>(ch) - baseChar;
  }
  int glyph;
  if (ch >= 0 && ch < 128) {
    glyph = asciiGlyphs_[static_cast<std::size_t>(ch)];
  } else {
    // A negative ch converts to a value above every stored key, so it finds nothing.
    const auto found = glyphs_.find(static_cast<char32_t>(ch));
    glyph = found == glyphs_.end() ? -1 : found->second;
  }
  // Characters past the grid are ignored, not drawn in a wrapped-around cell.
  return glyph < gridCells() ? glyph : -1;
}

int Font::glyphNumber(int ch) const {
  const int glyph = characterGlyph(ch);
  // A glyph within the grid but past the end of widths counts as missing; glyphAdvance indexes
  // without a check and relies on this.
  return glyph >= 0 && static_cast<std::size_t>(glyph) < widths.size() ? glyph : -1;
}

bool Font::hasGlyph(int ch) const {
  return glyphNumber(ch) >= 0;
}

// A game that shows what its player types must not die on a key its font
// lacks: such a character warns once and takes no room.
double Font::charWidth(int ch) const {
  const int glyph = glyphNumber(ch);
  if (glyph < 0) {
    // A byte handed over as a signed char is the same character as unsigned.
    const int code = ch < 0 && ch >= -128 ? ch & 0xFF : ch;
    if (warnedCharacters.insert(code).second)
      warn("charWidth: Attempt to access off the edge of widths array: %d\n", code);
    return 0;
  }
  return glyphAdvance(glyph);
}

double Font::charLeft(int ch) const {
  // Uses characterGlyph, not glyphNumber, so a character without a width can still have a left
  // offset.
  const int glyph = characterGlyph(ch);
  return glyph < 0 ? 0 : glyphLeft(glyph);
}

double Font::glyphAdvance(int glyph) const {
  // Spacing is scaled along with the width: width 20, spacing 3 and scale 0.5 advance by 11.5.
  return (widths[static_cast<std::size_t>(glyph)] + spacing) * widthScale;
}

double Font::glyphLeft(int glyph) const {
  if (static_cast<std::size_t>(glyph) >= lefts.size()) return 0;
  return widthScale * lefts[static_cast<std::size_t>(glyph)];
}

double Font::kerning(int first, int second) const {
  // Most pairs a string meets are no pair: those starting with an ASCII
  // character that starts none are known without hashing.
  if (kerningAmounts_.empty() || (first >= 0 && first < 128 && !asciiKernsFirst_[first]))
    return 0;
  const auto found = kerningAmounts_.find(pairKey(first, second));
  // The stored amount is unscaled, so a changed widthScale applies without rebuilding the table:
  // -2 at scale 0.5 gives -1.
  return found == kerningAmounts_.end() ? 0 : found->second * widthScale;
}

}  // namespace qel
