#pragma once

#include <QString>
#include <QStringList>

class Model;

// The rules of a sheet's look beyond its glyphs: a distance field, an
// outline and a shadow, as the model's optional settings ask. Which ones
// are on, how far they reach beyond a glyph's ink (the room a cell needs),
// and which values are refused. All in sheet pixels. On a distance-field
// sheet the outline and shadow are not drawn into the sheet: the
// descriptions carry them and the engine draws them from the field, so the
// field itself must reach as far as they do.
class GlyphEffects {
 public:
  // Beyond a glyph's ink, on each side.
  struct Reach {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool isEmpty() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
  };

  // A usable spread is set: each glyph is a signed distance field, whose
  // alpha is 0.5 on its outline and goes linearly to 1 at the spread
  // inside and to 0 at the spread outside; the colour channels hold the
  // text colour; the background colour is not drawn (the alpha is the
  // field). A spread that is not a positive number draws the plain sheet.
  static bool isField(const Model& model);
  static bool hasOutline(const Model& model);
  // A shadow has an offset or a blur (or both).
  static bool hasShadow(const Model& model);
  // Outline or shadow drawn into a plain sheet, under its glyphs.
  static bool isBaked(const Model& model);

  // How far the sheet's pixels of a glyph reach beyond its ink: the
  // field's spread; the outline; the shadow of glyph and outline, moved by
  // its offset and softened by its blur. Each ends in half a pixel of
  // smoothing, which is left out here. Each side is at most kFarthest.
  static Reach reach(const Model& model);
  static constexpr double kFarthest = 65536;

  // The outline width written into the sheet, in whole pixels as BMFont
  // states it: 0 on a field sheet and without an outline.
  static int bakedOutline(const Model& model);

  // Why the look cannot be drawn or exported, naming the setting, or empty:
  // a spread, outline width or shadow blur that is negative or not a
  // number, a spread or outline width beyond half of a cell (a field of
  // that spread, or an outline on both sides of a glyph, cannot fit in
  // it), a shadow offset that is not a number.
  static QString problem(const Model& model);

  // What the user should know about settings that are used otherwise than
  // they might expect, one sentence each: anti-aliasing off on a field
  // sheet (the field wins); an outline or shadow beyond a field's spread.
  static QStringList notes(const Model& model);
};
