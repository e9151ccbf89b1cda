#pragma once

#include <QString>

#include "sheet/SheetState.h"

class Model;

// Chooses the grid that holds every character of a model's text at its
// font and size without a glyph spilling out of its cell: the cell size
// from the ink of the text's own glyphs (plus a pixel of smoothing around
// it), the glyph's place in its cell, columns and rows, the image size and
// the default spacing. The result is checked with SpillCheck, and the cells
// grown until it passes.
class GridFit {
 public:
  struct Options {
    // Image sides that are powers of two (older GPUs and some engines
    // want them); otherwise the image is exactly the grid.
    bool powersOfTwo = false;
    // Keep the model's image size and choose only the grid in it.
    bool keepImageSize = false;
  };

  struct Result {
    bool fits = false;
    SheetState state;  // the fitted settings when it fits (default spacing on)
    // Why it does not fit, with the size the sheet would have to be.
    QString error;
  };

  // The smallest sheet (by area, then by its longer side) up to
  // qel::Bitmap::maxDecodedSide pixels a side that holds the text, or why
  // none does: no text, no font size, or a set larger than any sheet of
  // that size holds at this font size.
  static Result fit(const Model& model, const Options& options);
};
