#include "sheet/SpillCheck.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <optional>

#include "sheet/GlyphEffects.h"
#include "sheet/Model.h"
#include "sheet/SheetGrid.h"

namespace {

// The smallest rectangle around the pixels of `image` with any alpha.
QRect inkedPixels(const QImage& image) {
  int left = image.width(), right = -1, top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(line[x]) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

int crossedEdges(const QRect& ink, const QRect& cell) {
  int edges = 0;
  if (ink.left() < cell.left()) edges |= SpillCheck::Left;
  if (ink.top() < cell.top()) edges |= SpillCheck::Top;
  if (ink.right() > cell.right()) edges |= SpillCheck::Right;
  if (ink.bottom() > cell.bottom()) edges |= SpillCheck::Bottom;
  return edges;
}

// The sides on which the font's tight box for a glyph (its ink, to within
// the smoothing at its edge) lies more than a pixel beyond `window`.
int offSheetEdges(const QRectF& box, const QRect& window) {
  if (box.isEmpty()) return 0;
  const QRectF bounds(window);
  int edges = 0;
  if (box.left() < bounds.left() - 1) edges |= SpillCheck::Left;
  if (box.top() < bounds.top() - 1) edges |= SpillCheck::Top;
  if (box.right() > bounds.right() + 1) edges |= SpillCheck::Right;
  if (box.bottom() > bounds.bottom() + 1) edges |= SpillCheck::Bottom;
  return edges;
}

// `box` with the reach of the sheet's field or effects around it, less the
// half pixel of smoothing at its end, which a pixel's centre beyond it does
// not see.
QRectF grown(const QRectF& box, const GlyphEffects::Reach& reach) {
  const auto side = [](double v) { return std::max(0.0, v - 0.5); };
  return box.adjusted(-side(reach.left), -side(reach.top), side(reach.right), side(reach.bottom));
}

// The pixels within `within` that ink leaves with the reach around it.
QRect reached(const QRect& inked, const GlyphEffects::Reach& reach, const QRect& within) {
  if (inked.isEmpty()) return inked;
  return grown(QRectF(inked), reach).toAlignedRect() & within;
}

QString tr(const char* text) {
  return QCoreApplication::translate("SpillCheck", text);
}

}  // namespace

QRect SpillCheck::ink(const QFont& font, const SheetPainter::Glyph& glyph, const QRect& within) {
  // The font's own box for the glyph is only a first guess: smoothing and
  // hinting may ink a little beyond it. Ink that reaches the edge of the
  // scratch image may go on beyond it, so that image grows until it holds
  // all of the ink, or all of `within`: a glyph far larger than the sheet
  // (a font size typed with a zero too many) is drawn only where it counts,
  // in an image no larger than the sheet. The rectangles are kept in
  // floating point until they lie within `within`, so that a glyph placed
  // far outside any integer coordinate cannot overflow one.
  if (within.isEmpty()) return QRect();
  const QRectF bounds(within);
  const QRectF guess = QFontMetricsF(font).boundingRect(glyph.character).translated(glyph.baseline);
  for (double margin = 2 + font.pixelSize() / 8;; margin *= 4) {
    const QRectF wanted = guess.adjusted(-margin, -margin, margin, margin) & bounds;
    if (wanted.isEmpty()) return QRect();
    // Whole pixels, so the glyph keeps its place within a pixel and is
    // smoothed exactly as in the sheet.
    const QRect area = wanted.toAlignedRect() & within;
    QImage scratch(area.size(), QImage::Format_ARGB32_Premultiplied);
    if (scratch.isNull()) return QRect();
    scratch.fill(Qt::transparent);
    QPainter painter(&scratch);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.translate(-area.topLeft());
    SheetPainter::drawGlyph(painter, glyph);
    painter.end();
    const QRect inked = inkedPixels(scratch).translated(area.topLeft());
    const bool cut =
        !inked.isEmpty() && ((inked.left() == area.left() && area.left() > within.left()) ||
                             (inked.top() == area.top() && area.top() > within.top()) ||
                             (inked.right() == area.right() && area.right() < within.right()) ||
                             (inked.bottom() == area.bottom() && area.bottom() < within.bottom()));
    if (!cut) return inked;
  }
}

QRect SpillCheck::drawn(const Model& model, const QFont& font, const SheetPainter::Glyph& glyph,
                        const QRect& within) {
  return reached(ink(font, glyph, within), GlyphEffects::reach(model), within);
}

QList<SpillCheck::Spill> SpillCheck::check(const Model& model, GlyphInkCache* cache) {
  QList<Spill> spills;
  const QFont font = SheetPainter::font(model);
  const QFontMetricsF metrics(font);
  if (cache) cache->useFont(font);
  // Ink is looked for on the sheet and one pixel around it, which is all it
  // takes to cross the edge of a cell at the sheet's edge. Beyond that only
  // the font's own box for the glyph tells where it inks: a glyph that lies
  // partly or wholly off the sheet spills there.
  const QRect sheet =
      QRect(0, 0, model.imageWidth.value, model.imageHeight.value).adjusted(-1, -1, 1, 1);
  // A field or an effect reaches beyond the ink, so the window grows by as
  // much: its pixels spill as the ink's do.
  const GlyphEffects::Reach reach = GlyphEffects::reach(model);
  const QRect window = grown(QRectF(sheet), reach).toAlignedRect();
  // Ink that keeps off the window's edge was not cut by it, so it holds
  // wherever the glyph moves by whole pixels while it stays off them.
  const QRect inner = window.adjusted(1, 1, -1, -1);
  SheetPainter::forEachGlyph(model, [&](const SheetPainter::Glyph& glyph) {
    std::optional<GlyphInkCache::Entry> found;
    if (cache) found = cache->find(glyph.character, glyph.baseline);
    if (found && !found->ink.isEmpty() && !inner.contains(found->ink)) found.reset();
    if (!found) {
      found = GlyphInkCache::Entry{ink(font, glyph, window),
                                   metrics.tightBoundingRect(glyph.character)};
      // Ink not found may lie off the sheet; only a glyph without any
      // ink is known to have none wherever it goes.
      const bool whole = found->ink.isEmpty() ? found->tightBox.isEmpty()
                                              : inner.contains(found->ink);
      if (cache && whole) cache->store(glyph.character, glyph.baseline, *found);
    }
    const QRect inked = reached(found->ink, reach, window);
    const QRect cell = SheetGrid::cellRect(model, glyph.row, glyph.column);
    const QRectF box = found->tightBox.translated(glyph.baseline);
    const int edges = (inked.isEmpty() ? 0 : crossedEdges(inked, cell)) |
                      offSheetEdges(box.isEmpty() ? box : grown(box, reach), sheet);
    if (edges) spills.append(Spill{glyph.row, glyph.column, glyph.character, edges});
  });
  return spills;
}

QString SpillCheck::describe(const Spill& spill) {
  static const struct {
    Edge edge;
    const char* name;
  } kNames[] = {{Left, QT_TRANSLATE_NOOP("SpillCheck", "left")},
                {Top, QT_TRANSLATE_NOOP("SpillCheck", "top")},
                {Right, QT_TRANSLATE_NOOP("SpillCheck", "right")},
                {Bottom, QT_TRANSLATE_NOOP("SpillCheck", "bottom")}};
  QStringList edges;
  for (const auto& name : kNames) {
    if (spill.edges & name.edge) edges << tr(name.name);
  }
  const char32_t c = spill.character.toUcs4().value(0);
  const QString shown = QChar::isPrint(c) ? QStringLiteral("\"%1\"").arg(spill.character)
                                          : QStringLiteral("U+%1").arg(c, 4, 16, QLatin1Char('0'));
  return tr("%1 row %2, column %3: %4")
      .arg(shown)
      .arg(spill.row + 1)
      .arg(spill.column + 1)
      .arg(edges.join(QStringLiteral(", ")));
}

QString SpillCheck::summary(const QList<Spill>& spills, int shown) {
  if (spills.isEmpty()) return QString();
  QStringList items;
  for (qsizetype i = 0; i < std::min<qsizetype>(shown, spills.size()); ++i)
    items << describe(spills[i]);
  if (spills.size() > shown) items << QStringLiteral("\u2026");
  const QString count = spills.size() == 1
                            ? tr("1 glyph spills out of its cell: ")
                            : tr("%1 glyphs spill out of their cells: ").arg(spills.size());
  return count + items.join(QStringLiteral("; "));
}
