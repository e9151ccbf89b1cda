#pragma once

#include "sheet/Model.h"

// What one undoable edit of a document changes: the model and whether the
// distances between glyphs follow the image size and the grid.
class SheetState {
 public:
  Model model;
  bool defaultSpacingOn = true;

  // Sets deltaY to imageHeight / numberOfRows and deltaX to imageWidth /
  // numberOfColumns, in double precision (a zero count gives an infinite or
  // undefined distance).
  void applyDefaultSpacing();

  // Whether both distances are within 0.000001 of the default spacing;
  // never for a zero count.
  static bool usesDefaultSpacing(const Model& model);

  // Every setting equal; an undefined (NaN) number equals itself here, so
  // that an edit that keeps it is no change.
  bool operator==(const SheetState& other) const;
};
