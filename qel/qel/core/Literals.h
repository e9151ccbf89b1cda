#pragma once

#include <cstddef>
#include <string>

namespace qel {

// The indentation unit of description text: added once per nesting level.
inline const std::string indentUnit = "  ";

// The decimal text of value ("%d").
std::string formatInt(int value);

// value to nine decimals in fixed notation ("%.9f", always with a '.' as
// the point whatever the C locale), trailing zeros removed and then a
// trailing point: 40.0 -> "40", 0.5 -> "0.5", -1e-12 -> "-0". Infinities
// and NaN come out as "inf", "-inf", "nan", "-nan" (not read back as numbers).
std::string formatDouble(double value);

// text up to its first zero byte between two `quote` characters, with a line
// feed written as \n, the quote as \" (or \') and a backslash as \\; every
// other byte is copied. The default double quote is the form the property
// table writes; a class writing a value in single quotes passes '\''.
std::string quoteString(const std::string& text, char quote = '"');

// One entry that a class writes itself, outside the property table:
// indentUnit + indent, the key in single quotes, " : ", value and ",\n".
std::string entryLine(const std::string& indent, const char* key, const std::string& value);

// A body text from the property table followed by entry lines that a class
// writes itself. When there are such lines and the body ends with a property
// line (written without a comma), that line gets its comma, so that the
// entries stay separated and the text reads back.
std::string appendEntries(std::string body, const std::string& lines);

// The list layout of description text at indent: "[\n", then for each item
// indent + indentUnit, write(item, indent + indentUnit), "," except after the
// last, "\n"; then indent + "]". An empty list is "[\n" + indent + "]".
template <class Items, class Write>
std::string listText(const std::string& indent, const Items& items, Write write) {
  const std::string inner = indent + indentUnit;
  std::string out = "[\n";
  std::size_t left = std::size(items);
  for (const auto& item : items) {
    out += inner;
    out += write(item, inner);
    out += --left ? ",\n" : "\n";
  }
  out += indent;
  out += ']';
  return out;
}

}  // namespace qel
