#pragma once

#include <cstddef>

#include "qel/parse/Data.h"

namespace parse {

class NodePool;

// Reading the single values of description text; [start, end) is a trimmed
// element, and no character outside it is read.
class Literal {
 public:
  // The node kind of the element: StringLiteral when it starts and ends
  // with the same quote, IntLiteral or DoubleLiteral when every character is
  // one of "-.0123456789", a list kind when it starts and ends with a
  // matching bracket pair, else Untyped.
  static int kindOf(const char* text, int start, int end);

  // The text between the quotes with escapes resolved (\t, \r, \n, and any
  // other escaped character standing for itself), kept in pool with room
  // bytes free before it.
  static void readString(const char* text, int start, int end, Data& data, NodePool& pool,
                         std::size_t room);
  // What the C library's atoi reads from the characters, as a double; the
  // number itself beyond the range of int, where atoi's result would be
  // undefined (a node clamps it when read as an int).
  static void readInt(const char* text, int start, int end, Data& data);
  // The number that starts at start: reads the characters of
  // "-.0123456789" from there up to limit, as readInt or readDouble would,
  // gives their kind and returns where they end.
  static int readNumber(const char* text, int start, int limit, int& kind, Data& data);
  // What atof reads from the characters (C locale).
  static void readDouble(const char* text, int start, int end, Data& data);
};

}  // namespace parse
