#include "qel/parse/Literal.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "qel/parse/Node.h"
#include "qel/parse/NodePool.h"

namespace parse {

namespace {

bool isNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// A number as the writer writes it: an optional "-", digits, and a point
// with more digits.
struct Decimal {
  const char* end;       // where it ends
  std::uint64_t digits;  // all of them, without the point; wraps past 19
  int count;
  int decimals;  // digits after the point, -1 without a point
  bool negative;
};

unsigned digitOf(char c) {
  return static_cast<unsigned>(c - '0');
}

// Inlined, so that the number stays in registers while it is read.
[[gnu::always_inline]] inline Decimal scanDecimal(const char* p, const char* limit) {
  Decimal number{p, 0, 0, -1, p < limit && *p == '-'};
  p += number.negative;
  const char* first = p;
  for (; p < limit && digitOf(*p) < 10; ++p) number.digits = number.digits * 10 + digitOf(*p);
  number.count = static_cast<int>(p - first);
  if (p < limit && *p == '.') {
    const char* point = ++p;
    for (; p < limit && digitOf(*p) < 10; ++p) number.digits = number.digits * 10 + digitOf(*p);
    number.decimals = static_cast<int>(p - point);
    number.count += number.decimals;
  }
  number.end = p;
  return number;
}

// Written numbers have at most nine decimals: as an integer of up to 2^53
// over an exact power of ten, one division rounds them correctly, which is
// what atof gives (Clinger's fast path). False for other numbers.
[[gnu::always_inline]] inline bool exactValue(const Decimal& number, double& value) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (number.count == 0 || number.count > 19 || number.digits > (std::uint64_t(1) << 53) ||
      number.decimals > 22) {
    return false;
  }
  value = static_cast<double>(number.digits) / kPowers[number.decimals < 0 ? 0 : number.decimals];
  if (number.negative) value = -value;
  return true;
}

// What atof reads from characters of "-.0123456789" (no exponent, no "+"
// and no hexadecimal can occur), whatever the C locale: from_chars, with
// atof's infinity for overflow and zero for underflow.
double toDouble(const char* first, const char* last) {
  double value = 0.0;
  const Decimal number = scanDecimal(first, last);
  if (number.end == last && exactValue(number, value)) return value;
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

void Literal::readString(const char* text, int start, int end, Data& data, NodePool& pool,
                         std::size_t room) {
  const char* first = text + start + 1;
  const char* last = text + end - 1;
  if (first >= last) {
    data.stringValue = {};
    return;
  }
  // Resolving escapes only shortens the text.
  char* out = pool.allocateArray<char>(room + static_cast<std::size_t>(last - first)) + room;
  const void* backslash = std::memchr(first, '\\', last - first);
  if (!backslash) {
    std::memcpy(out, first, static_cast<std::size_t>(last - first));
    data.stringValue = {out, static_cast<std::size_t>(last - first)};
    return;
  }
  char* to = std::copy(first, static_cast<const char*>(backslash), out);
  bool escaped = false;
  for (const char* p = static_cast<const char*>(backslash); p < last; ++p) {
    const char c = *p;
    if (escaped) {
      escaped = false;
      *to++ = c == 't' ? '\t' : c == 'r' ? '\r' : c == 'n' ? '\n' : c;
    } else if (c == '\\') {
      escaped = true;
    } else {
      *to++ = c;
    }
  }
  data.stringValue = {out, static_cast<std::size_t>(to - out)};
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
  // Integral doubles are written without a point; beyond the range of int
  // their digits still read back as the number they are.
  data.doubleValue = value >= INT_MIN && value <= INT_MAX ? static_cast<double>(value)
                                                          : toDouble(text + start, text + i);
}

int Literal::readNumber(const char* text, int start, int limit, int& kind, Data& data) {
  const Decimal number = scanDecimal(text + start, text + limit);
  const char* end = number.end;
  bool point = number.decimals >= 0;
  for (; end < text + limit && isNumberChar(*end); ++end) point = point || *end == '.';
  kind = point ? Node::DoubleLiteral : Node::IntLiteral;
  const bool regular = end == number.end;
  const int stop = static_cast<int>(end - text);
  if (point) {
    if (!regular || !exactValue(number, data.doubleValue)) readDouble(text, start, stop, data);
  } else if (regular && number.count > 0 && number.count <= 10 &&
             number.digits <= std::uint64_t(INT_MAX) + number.negative) {
    // Negated as an integer, so that "-0" reads as atoi's 0, not as -0.0.
    const auto value = static_cast<long long>(number.digits);
    data.doubleValue = static_cast<double>(number.negative ? -value : value);
  } else {
    readInt(text, start, stop, data);
  }
  return stop;
}

void Literal::readDouble(const char* text, int start, int end, Data& data) {
  data.doubleValue = toDouble(text + start, text + end);
}

}  // namespace parse
