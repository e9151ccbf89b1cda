#include "qel/parse/Literal.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "qel/parse/Node.h"

namespace parse {

namespace {

bool isNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// What atof reads from characters of "-.0123456789" (no exponent, no "+"
// and no hexadecimal can occur), whatever the C locale: from_chars, with
// atof's infinity for overflow and zero for underflow.
double toDouble(const char* first, const char* last) {
  double value = 0.0;
  const auto [stop, error] = std::from_chars(first, last, value);
  if (error == std::errc::result_out_of_range) {
    const bool negative = *first == '-';
    bool large = false;
    for (const char* p = first + negative; p < stop && *p != '.'; ++p) large = large || *p != '0';
    value = large ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
  }
  return error == std::errc() ? value : 0.0;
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
  const char* first = text + start + 1;
  const char* last = text + end - 1;
  if (first >= last) {
    out.clear();
    return;
  }
  const void* backslash = std::memchr(first, '\\', last - first);
  if (!backslash) {
    out.assign(first, last);
    return;
  }
  out.assign(first, static_cast<const char*>(backslash));
  bool escaped = false;
  for (const char* p = static_cast<const char*>(backslash); p < last; ++p) {
    const char c = *p;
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
  if (value >= INT_MIN && value <= INT_MAX) {
    data.intValue = static_cast<int>(value);
    data.doubleValue = data.intValue;
  } else {
    // Integral doubles are written without a point; beyond the range of int
    // their digits still read back as the number they are.
    data.intValue = negative ? INT_MIN : INT_MAX;
    data.doubleValue = toDouble(text + start, text + i);
  }
}

void Literal::readDouble(const char* text, int start, int end, Data& data) {
  data.doubleValue = toDouble(text + start, text + end);
  data.intValue = clampToInt(std::trunc(data.doubleValue));
}

}  // namespace parse
