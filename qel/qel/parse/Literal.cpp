#include "qel/parse/Literal.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "qel/parse/Node.h"

namespace parse {

namespace {

bool isNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '.';
}

int clampToInt(double value) {
  if (!(value > INT_MIN)) return INT_MIN;  // also the (unreachable) NaN
  if (value >= INT_MAX) return INT_MAX;
  return static_cast<int>(value);
}

}  // namespace

int Literal::kindOf(const char* text, int start, int end) {
  const char first = text[start];
  const char last = text[end - 1];
  if (first == last && (first == '"' || first == '\'')) return Node::StringLiteral;
  bool number = true;
  bool point = false;
  for (int i = start; i < end && number; ++i) {
    number = isNumberChar(text[i]);
    point = point || text[i] == '.';
  }
  if (number) return point ? Node::DoubleLiteral : Node::IntLiteral;
  if (first == '(' && last == ')') return Node::ParenList;
  if (first == '[' && last == ']') return Node::BracketList;
  if (first == '{' && last == '}') return Node::BraceList;
  return Node::Untyped;
}

void Literal::readString(const char* text, int start, int end, Data& data) {
  std::string& out = data.stringValue;
  out.clear();
  out.reserve(end - start);
  bool escaped = false;
  for (int i = start + 1; i < end - 1; ++i) {
    const char c = text[i];
    if (escaped) {
      escaped = false;
      out += c == 't' ? '\t' : c == 'r' ? '\r' : c == 'n' ? '\n' : c;
    } else if (c == '\\') {
      escaped = true;
    } else {
      out += c;
    }
  }
}

void Literal::readInt(const char* text, int start, int end, Data& data) {
  int i = start;
  const bool negative = i < end && text[i] == '-';
  if (negative) ++i;
  // Saturates instead of overflowing, where atoi's result is undefined.
  long long magnitude = 0;
  for (; i < end && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (magnitude <= INT_MAX) magnitude = magnitude * 10 + (text[i] - '0');
  }
  const long long value = negative ? -magnitude : magnitude;
  data.intValue = value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : static_cast<int>(value);
  data.doubleValue = data.intValue;
}

void Literal::readDouble(const char* text, int start, int end, Data& data) {
  // from_chars reads what atof reads from these characters (no exponent,
  // no "+", no hexadecimal can occur), without depending on the C locale.
  double value = 0.0;
  const auto [stop, error] = std::from_chars(text + start, text + end, value);
  if (error == std::errc::result_out_of_range) {
    // atof gives infinity for overflow and zero for underflow.
    bool negative = text[start] == '-';
    bool large = false;
    for (const char* p = text + start + negative; p < stop && *p != '.'; ++p) {
      large = large || *p != '0';
    }
    value = large ? std::numeric_limits<double>::infinity() : 0.0;
    if (negative) value = -value;
  } else if (error != std::errc()) {
    value = 0.0;
  }
  data.doubleValue = value;
  data.intValue = clampToInt(std::trunc(value));
}

}  // namespace parse
