#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <vector>

#include "sheet/SheetPainter.h"

class Model;

// What a sheet shows of one glyph besides (on a plain sheet) or instead of
// (on a field sheet) its drawing by the typeface: the glyph's distance
// field, or the outline and shadow baked under it (see GlyphEffects). The
// distances come from the glyph drawn smoothed at several times the
// sheet's size and measured exactly (DistanceField), not from the sheet's
// own pixels.
//
// Pictures are kept, so that each is made once per glyph and setting: the
// key is everything that changes it (font, character, the glyph's place
// within a pixel, the look's settings and colours), so that moving the
// glyphs by whole pixels (a nudge, a drag) only draws kept pictures again.
// The store is shared by the whole program, bounded in memory, and safe to
// use from any thread.
class GlyphPicture {
 public:
  // Premultiplied ARGB, to be drawn with its top-left corner at `topLeft`
  // in sheet pixels; null when the glyph shows nothing there.
  QImage image;
  QPoint topLeft;

  // The picture of `glyph` of the sheet of `model`, drawn with `font`
  // (SheetPainter::font of the model); made now unless it is kept. Only
  // for a sheet with GlyphEffects::isField or isBaked.
  static GlyphPicture of(const Model& model, const QFont& font, const SheetPainter::Glyph& glyph);

  // The pictures of all the sheet's glyphs, in the order of
  // SheetPainter::forEachGlyph; those not kept yet are made on all cores.
  // Only for a sheet with GlyphEffects::isField or isBaked.
  static std::vector<GlyphPicture> ofSheet(const Model& model);

  // The most memory the kept pictures take.
  static constexpr qsizetype kStoreBytes = qsizetype(64) << 20;
  // How many times the sheet's size a glyph is drawn at to measure its
  // distances, for fonts up to kFinestSize pixels; larger fonts are drawn
  // at fewer times their size, and at least once. Always odd (see
  // DistanceField): the distances are then within about a seventh of a
  // pixel near curves and a hundredth along straight edges.
  static constexpr int kScale = 5;
  static constexpr int kFinestSize = 128;
};
