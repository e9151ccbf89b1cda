#pragma once

#include <string>

#include "qel/core/BoolProperty.h"
#include "qel/core/IntProperty.h"
#include "qel/core/StringProperty.h"
#include "qel/image/Texture2D.h"
#include "qel/math/Mat3.h"
#include "qel/math/Mat4.h"
#include "qel/sprites/Polygon.h"

namespace qel {

// A 2D texture cut into a grid of equal frames, numberOfColumns across and
// numberOfRows up; its type is "Sprite". Frame 0 is the bottom-left cell
// (row 0 is the bitmap's first row, the bottom of the picture) and frames run
// left to right, then upward; with flipRows, frame 0 is the top-left cell and
// rows run downward.
//
// Described by "file", "numberOfRows", "numberOfColumns", "center",
// "flipRows" and "polygon", in that order; never "unit" or "mipmaps", and
// "file" once: the sprite's own `file` is the image, Texture2D's is unused.
// Reading a description loads nothing: the owner (normally a World) has its
// bank's loadTexture fill the sprite from `file` afterwards, with an OpenGL
// context current. The sprite owns its properties and its polygon.
//
// Counts below 1 make a sprite without frames: it draws nothing (its frame
// matrices are degenerate) and says so once with a warning.
class Sprite : public Texture2D {
 public:
  Sprite();

  // Only the registered properties.
  void readEntry(const parse::Node& keyNode) override;
  // Only the registered properties, in the table layout.
  std::string bodyText(const std::string& indent) const override;
  ~Sprite() override;

  // Maps the renderers' unit square onto one frame at (x, y), frame pixels
  // times scale: the frame's lower-left corner there, or its centre with
  // `center`. The frame size is the texture size divided by the counts
  // (integer division), so leftover pixels are never shown.
  Mat4 frameMatrix(double x, double y, double scale) const;
  // The texture matrix that selects the cell of frame number `frame`; frame
  // numbers wrap in both directions (frame -1 is the last column of row 0).
  Mat3 frameTexMatrix(int frame) const;

  // Whether both counts are at least 1; warns, once per sprite, when not.
  bool hasFrames() const;

  StringProperty file;
  IntProperty numberOfColumns{1};
  IntProperty numberOfRows{1};
  BoolProperty center;
  BoolProperty flipRows;
  // The hit outline of a frame, in frame pixels.
  Polygon polygon;

 private:
  mutable bool warnedWithoutFrames = false;
};

}  // namespace qel
