#pragma once

#include <QList>
#include <QtGlobal>
#include <vector>

class Model;

// The characters a sheet draws, by Unicode code point: one code point of
// the text per cell, so that a character beyond the Basic Multilingual
// Plane (an emoji) is one glyph in one cell.
class SheetCharacters {
 public:
  struct Character {
    char32_t id;
    qsizetype index;  // its place among the text's code points: its cell
  };

  // The code points of the text that lie on the grid, in text order: the
  // k-th is drawn in the k-th cell (rows from the bottom when bottomUp).
  static QList<char32_t> onGrid(const Model& model);

  // Each character drawn on the sheet once, where it first appears, in text
  // order; characters past the end of the grid are not drawn.
  static std::vector<Character> distinct(const Model& model);

  // The distinct characters of the whole text, in text order, that the
  // sheet's font lacks (Qt draws another font's glyph, or none); spaces are
  // never lacking.
  static QList<char32_t> lacking(const Model& model);
};
