#pragma once

#include <QtGlobal>
#include <vector>

class Model;

// The characters a sheet draws, by Unicode code point: the text's UTF-16
// units lie one per cell, so a character beyond the Basic Multilingual
// Plane spreads over two cells and belongs to the cell of its first unit.
class SheetCharacters {
 public:
  struct Character {
    char32_t id;
    qsizetype index;  // of its first UTF-16 unit in the text: its cell
  };

  // Each character drawn on the sheet once, where it first appears, in text
  // order; characters past the end of the grid are not drawn.
  static std::vector<Character> distinct(const Model& model);
};
