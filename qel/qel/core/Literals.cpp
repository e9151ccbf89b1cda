#include "qel/core/Literals.h"

#include <charconv>

namespace qel {

std::string formatInt(int value) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// to_chars in fixed notation gives the digits of "%.9f" without depending
// on the C locale's decimal point (Qt sets the locale from the environment).
std::string formatDouble(double value) {
  char buffer[512];  // the largest double has 309 integer digits
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 9);
  char* end = result.ptr;
  while (end[-1] == '0') --end;
  if (end[-1] == '.') --end;
  return std::string(buffer, end);
}

std::string quoteString(const std::string& text, char quote) {
  std::string out;
  out.reserve(text.size() + 2);
  out += quote;
  for (const char c : text) {
    if (c == '\0') break;
    if (c == '\n') {
      out += "\\n";
    } else {
      if (c == quote || c == '\\') out += '\\';
      out += c;
    }
  }
  out += quote;
  return out;
}

std::string entryLine(const std::string& indent, const char* key, const std::string& value) {
  return indentUnit + indent + "'" + key + "' : " + value + ",\n";
}

std::string appendEntries(std::string body, const std::string& lines) {
  const bool endsWithComma = body.size() >= 2 && body.compare(body.size() - 2, 2, ",\n") == 0;
  if (!lines.empty() && !body.empty() && !endsWithComma) {
    body.back() = ',';
    body += '\n';
  }
  return body + lines;
}

}  // namespace qel
