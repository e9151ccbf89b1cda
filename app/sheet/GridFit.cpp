#include "sheet/GridFit.h"

#include <QFontMetricsF>
#include <QObject>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "qel/image/Bitmap.h"
#include "sheet/Model.h"
#include "sheet/SheetPainter.h"
#include "sheet/SpillCheck.h"

namespace {

constexpr int kLargestSide = qel::Bitmap::maxDecodedSide;

// The tight boxes of every glyph of the text around its origin (the
// top-left corner of its line box), united, in whole pixels; an empty
// rectangle when none inks. The font's boxes cover the pixels a glyph inks
// but for smoothing at their edges; they cost nothing to find at any size,
// where drawing a glyph of thousands of pixels would take its memory.
QRect inkAroundOrigin(const Model& model, const QList<uint>& text) {
  const QFontMetricsF metrics(SheetPainter::font(model));
  QRectF all;
  QSet<uint> seen;
  for (uint c : text) {
    if (seen.contains(c)) continue;
    seen.insert(c);
    const char32_t code = c;
    const QRectF box = metrics.tightBoundingRect(QString::fromUcs4(&code, 1));
    if (!box.isEmpty()) all |= box.translated(0, metrics.ascent());
  }
  return all.toAlignedRect();
}

struct Grid {
  int width, height, columns, rows;
};

// The grid of the smallest sheet that holds `count` cells of cellWidth x
// cellHeight, each side at most `largest`.
std::optional<Grid> smallestSheet(std::int64_t count, int cellWidth, int cellHeight,
                                  bool powersOfTwo, int largest) {
  std::optional<Grid> best;
  const auto better = [&best](const Grid& g) {
    if (!best) return true;
    const std::int64_t area = std::int64_t(g.width) * g.height;
    const std::int64_t bestArea = std::int64_t(best->width) * best->height;
    return area < bestArea ||
           (area == bestArea && std::max(g.width, g.height) < std::max(best->width, best->height));
  };
  if (powersOfTwo) {
    for (int w = 1; w <= largest; w *= 2) {
      for (int h = 1; h <= largest; h *= 2) {
        const std::int64_t columns = w / cellWidth, rows = h / cellHeight;
        if (columns == 0 || columns * rows < count) continue;
        const Grid g{w, h, int(std::min<std::int64_t>(columns, count)),
                     int((count + std::min<std::int64_t>(columns, count) - 1) /
                         std::min<std::int64_t>(columns, count))};
        if (better(g)) best = g;
      }
    }
    return best;
  }
  for (std::int64_t columns = 1; columns <= std::min<std::int64_t>(count, largest / cellWidth);
       ++columns) {
    const std::int64_t rows = (count + columns - 1) / columns;
    if (rows * cellHeight > largest) continue;
    const Grid g{int(columns * cellWidth), int(rows * cellHeight), int(columns), int(rows)};
    if (better(g)) best = g;
  }
  return best;
}

// Why `count` cells of cellWidth x cellHeight do not fit: in the model's
// sheet (`held` of them do), or in any sheet.
QString tooLarge(std::int64_t count, int cellWidth, int cellHeight, const Model& model,
                 std::optional<std::int64_t> held, bool powersOfTwo) {
  const QString need = QObject::tr("%1 characters at %2 pixels need cells of %3 x %4 pixels")
                           .arg(count)
                           .arg(model.fontSize.value)
                           .arg(cellWidth)
                           .arg(cellHeight);
  const std::optional<Grid> sheet =
      smallestSheet(count, cellWidth, cellHeight, powersOfTwo, kLargestSide);
  if (held && sheet) {
    return QObject::tr("%1: the sheet of %2 x %3 pixels holds %4 of them; a sheet of %5 x %6 "
                       "pixels would hold them all")
        .arg(need)
        .arg(model.imageWidth.value)
        .arg(model.imageHeight.value)
        .arg(*held)
        .arg(sheet->width)
        .arg(sheet->height);
  }
  const auto side =
      static_cast<std::int64_t>(std::ceil(std::sqrt(double(count) * cellWidth * cellHeight)));
  return QObject::tr("%1: they would need a sheet of about %2 x %2 pixels, more than the %3 a "
                     "side that a sheet may have")
      .arg(need)
      .arg(side)
      .arg(kLargestSide);
}

}  // namespace

GridFit::Result GridFit::fit(const Model& model, const Options& options) {
  Result result;
  const QList<uint> text = QString::fromStdString(model.text.value).toUcs4();
  if (text.isEmpty()) {
    result.error = QObject::tr("the text is empty: there is nothing to fit");
    return result;
  }
  if (model.fontSize.value < 1 || model.fontSize.value > SheetPainter::kLargestFontSize) {
    result.error = QObject::tr("the font size %1 draws no glyphs to fit").arg(model.fontSize.value);
    return result;
  }
  const std::int64_t count = text.size();
  QRect ink = inkAroundOrigin(model, text);
  if (ink.isEmpty()) ink = QRect(0, 0, 1, 1);
  // Smoothing and a glyph's place within a pixel may ink one pixel more on
  // each side; the check below grows the margin while glyphs still spill.
  for (int margin = 1; margin <= 4; ++margin) {
    const int cellWidth = ink.width() + 2 * margin, cellHeight = ink.height() + 2 * margin;
    Grid grid{};
    if (options.keepImageSize) {
      const int width = model.imageWidth.value, height = model.imageHeight.value;
      const std::int64_t columns = std::min<std::int64_t>(std::max(width, 0) / cellWidth, count);
      const std::int64_t rows = std::max(height, 0) / cellHeight;
      if (columns < 1 || columns * rows < count) {
        result.error = tooLarge(count, cellWidth, cellHeight, model, columns * rows,
                                options.powersOfTwo);
        return result;
      }
      grid = {width, height, int(columns), int((count + columns - 1) / columns)};
    } else {
      const std::optional<Grid> found =
          smallestSheet(count, cellWidth, cellHeight, options.powersOfTwo, kLargestSide);
      if (!found) {
        result.error =
            tooLarge(count, cellWidth, cellHeight, model, std::nullopt, options.powersOfTwo);
        return result;
      }
      grid = *found;
    }
    SheetState& state = result.state;
    state.model = model;
    state.model.imageWidth = grid.width;
    state.model.imageHeight = grid.height;
    state.model.numberOfColumns = grid.columns;
    state.model.numberOfRows = grid.rows;
    state.model.startX = margin - ink.left();
    state.model.startY = margin - ink.top();
    state.defaultSpacingOn = true;
    state.applyDefaultSpacing();
    if (SpillCheck::check(state.model).isEmpty()) {
      result.fits = true;
      return result;
    }
  }
  result.error = QObject::tr("no grid was found in which every glyph stays in its cell");
  return result;
}
