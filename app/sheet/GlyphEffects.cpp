/*
 * Derives from a model's settings which effects are on, how much room they take and what to tell
 * the user. isField(), hasOutline() and hasShadow() make the basic decisions, and isBaked(),
 * reach() and bakedOutline() build on them. problem() reads the raw values instead, because those
 * tests treat a negative or NaN setting as merely off and would hide the mistake. Nothing is kept
 * between calls.
 */
#include "sheet/GlyphEffects.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "sheet/Model.h"

namespace {

QString tr(const char* text) {
  return QCoreApplication::translate("GlyphEffects", text);
}

// NaN and infinity count as not positive, so a setting holding either switches its effect off.
bool positive(double v) {
  return std::isfinite(v) && v > 0;
}

// The smaller side of a cell, or none (0) for a grid without cells.
double smallerCellSide(const Model& model) {
  if (model.numberOfRows.value <= 0 || model.numberOfColumns.value <= 0) return 0;
  // A 512 x 512 sheet with 16 columns and 8 rows has cells of 32 x 64, which gives 32. The casts
  // keep the fraction when the division is uneven.
  return std::min(double(model.imageWidth.value) / model.numberOfColumns.value,
                  double(model.imageHeight.value) / model.numberOfRows.value);
}

// Why a width such as the spread is refused, or empty.
QString widthProblem(const char* key, double value, double cell, const char* what) {
  // Tested first because NaN compares false with everything and would pass both checks below.
  if (std::isnan(value)) return tr("%1 is not a number").arg(QLatin1String(key));
  if (value < 0) return tr("%1 %2 is negative").arg(QLatin1String(key)).arg(value);
  // Exactly half is still allowed: in a cell of 32, 16 passes and 17 is refused. A cell of 0 means
  // there is no grid to measure against, so the limit is skipped.
  if (cell > 0 && value > cell / 2) {
    return tr("%1 %2 is more than half of a cell (%3 pixels): %4 cannot fit in it")
        .arg(QLatin1String(key))
        .arg(value)
        .arg(cell)
        .arg(tr(what));
  }
  return QString();
}

}  // namespace

bool GlyphEffects::isField(const Model& model) {
  return positive(model.distanceField.value);
}

bool GlyphEffects::hasOutline(const Model& model) {
  return positive(model.outlineWidth.value);
}

bool GlyphEffects::hasShadow(const Model& model) {
  const Vec2 offset = model.shadowOffset;
  // A non-finite offset turns the whole shadow off, even with a usable blur, which keeps such
  // values out of the sums in reach().
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) return false;
  return offset.x != 0 || offset.y != 0 || positive(model.shadowBlur.value);
}

bool GlyphEffects::isBaked(const Model& model) {
  return !isField(model) && (hasOutline(model) || hasShadow(model));
}

GlyphEffects::Reach GlyphEffects::reach(const Model& model) {
  const double outline = hasOutline(model) ? model.outlineWidth.value : 0;
  Reach reach{outline, outline, outline, outline};
  if (hasShadow(model)) {
    const Vec2 offset = model.shadowOffset;
    const double blur = positive(model.shadowBlur.value) ? model.shadowBlur.value : 0;
    // The offset adds room on the side it points to and takes it from the opposite one, but never
    // below the outline's own reach. With outline 2, blur 3 and offset (4, 0), the left is max(2,
    // 1) = 2, the right 9, and top and bottom 5 each.
    reach.left = std::max(reach.left, outline + blur - offset.x);
    reach.right = std::max(reach.right, outline + blur + offset.x);
    reach.top = std::max(reach.top, outline + blur - offset.y);
    reach.bottom = std::max(reach.bottom, outline + blur + offset.y);
  }
  const double spread = isField(model) ? model.distanceField.value : 0;
  // Beyond the largest sheet nothing more can be drawn; the bound keeps
  // absurd settings (a document may hold any number) within integer
  // rectangles.
  const auto side = [spread](double v) { return std::min(std::max(v, spread), kFarthest); };
  // The order must match the fields of Reach: left, top, right, bottom.
  return {side(reach.left), side(reach.top), side(reach.right), side(reach.bottom)};
}

int GlyphEffects::bakedOutline(const Model& model) {
  // Rounds to the nearest whole pixel, so a width of 1.5 is stated as 2 and one of 0.4 as 0,
  // although hasOutline() is true for it.
  return isBaked(model) && hasOutline(model) ? static_cast<int>(std::lround(model.outlineWidth.value))
                                             : 0;
}

QString GlyphEffects::problem(const Model& model) {
  const double cell = smallerCellSide(model);
  // Each later check runs only while no problem has been found, so the first one in this order is
  // the one reported.
  QString problem = widthProblem("distanceField", model.distanceField.value, cell,
                                 QT_TRANSLATE_NOOP("GlyphEffects", "the field on both sides of "
                                                                   "a glyph"));
  if (problem.isEmpty()) {
    problem = widthProblem("outlineWidth", model.outlineWidth.value, cell,
                           QT_TRANSLATE_NOOP("GlyphEffects", "the outline on both sides of a "
                                                             "glyph"));
  }
  if (problem.isEmpty() && std::isnan(model.shadowBlur.value))
    problem = tr("shadowBlur is not a number");
  if (problem.isEmpty() && model.shadowBlur.value < 0)
    problem = tr("shadowBlur %1 is negative").arg(model.shadowBlur.value);
  const Vec2 offset = model.shadowOffset;
  if (problem.isEmpty() && (!std::isfinite(offset.x) || !std::isfinite(offset.y)))
    problem = tr("shadowOffset is not a pair of numbers");
  return problem;
}

QStringList GlyphEffects::notes(const Model& model) {
  QStringList notes;
  if (!isField(model)) return notes;
  if (!model.antialias.value) {
    notes << tr(
        "Anti-aliasing is off, but the distance field wins: a field's alpha holds distances, "
        "which the engine cuts at the edge, so its text is crisp at any size without it; "
        "anti-aliasing off applies to plain sheets.");
  }
  // Measures the outline and shadow by themselves, without this model's spread as the minimum for
  // each side.
  const Reach effects = [&] {
    Model plain;
    plain.outlineWidth = model.outlineWidth.value;
    plain.shadowOffset = Vec2{model.shadowOffset.x, model.shadowOffset.y};
    plain.shadowBlur = model.shadowBlur.value;
    return reach(plain);
  }();
  const double spread = model.distanceField.value;
  // A reach equal to the spread still fits. With a spread of 4, a shadow reaching 9 to the right
  // brings the note.
  if (std::max({effects.left, effects.top, effects.right, effects.bottom}) > spread) {
    notes << tr(
                 "The outline or shadow reaches %1 pixels beyond the glyphs, further than the "
                 "field's spread of %2: the engine draws them only as far as the spread.")
                 .arg(std::max({effects.left, effects.top, effects.right, effects.bottom}))
                 .arg(spread);
  }
  return notes;
}
