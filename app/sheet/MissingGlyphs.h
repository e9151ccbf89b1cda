#pragma once

#include <QList>
#include <QString>

class Model;

// The cells whose characters the sheet's font has no glyph for: the sheet
// shows another font's glyph there, or an empty box, where a game expects
// the letter. White space counts as present, as it draws nothing anyway.
class MissingGlyphs {
 public:
  struct Cell {
    int row;     // visual row, from the top
    int column;  // from the left
    QString character;  // one code point
    bool operator==(const Cell&) const = default;
  };

  // In text order; none for a sheet without cells or glyphs.
  static QList<Cell> find(const Model& model);

  // A status line: how many characters the font lacks, naming the font
  // drawn and the first `shown` of them with their cells (counted from 1).
  static QString summary(const Model& model, const QList<Cell>& cells, int shown);
};
