#include "sheet/SheetPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "sheet/ColorGlyph.h"
#include "sheet/FontFile.h"
#include "sheet/GlyphEffects.h"
#include "sheet/GlyphPicture.h"
#include "sheet/Model.h"
#include "sheet/ModelColor.h"
#include "sheet/SheetCharacters.h"
#include "sheet/SheetGrid.h"

namespace {

// Glyph positions go through single precision, as the sheet's numbers always have.
double singlePrecision(double v) {
  return static_cast<double>(static_cast<float>(v));
}

void drawGlyphs(QPainter& painter, const Model& model) {
  const QFont font = SheetPainter::font(model);
  painter.setFont(font);
  painter.setPen(toQColor(model.textColor));
  const bool field = GlyphEffects::isField(model);
  if (!field && !GlyphEffects::isBaked(model)) {
    SheetPainter::forEachGlyph(model, [&painter](const SheetPainter::Glyph& glyph) {
      SheetPainter::drawGlyph(painter, glyph);
    });
    return;
  }
  const std::vector<GlyphPicture> pictures = GlyphPicture::ofSheet(model);
  // Each glyph over its own outline and shadow, so that a neighbour's
  // shadow never covers it; a field replaces the glyph's drawing.
  size_t next = 0;
  SheetPainter::forEachGlyph(model, [&](const SheetPainter::Glyph& glyph) {
    const GlyphPicture& picture = pictures[next++];
    if (!picture.image.isNull()) painter.drawImage(picture.topLeft, picture.image);
    if (!field) SheetPainter::drawGlyph(painter, glyph);
  });
}

// Adds the grid lines for n = 0..count that fall within `limit`. More
// lines than pixels hit every pixel from 0 to extent, so that case walks
// the pixels instead of the lines.
template <typename AddLine>
void gridLines(std::int64_t extent, std::int64_t count, std::int64_t limit, AddLine addLine) {
  if (count <= 0 || extent <= 0) return;
  if (count > extent) {
    for (std::int64_t p = 0; p <= std::min(extent, limit); ++p) addLine(p);
    return;
  }
  for (std::int64_t n = 0; n <= count; ++n) {
    const std::int64_t p = SheetGrid::line(extent, count, n);
    if (p > limit) break;
    addLine(p);
  }
}

void drawGrid(QPainter& painter, const Model& model) {
  const std::int64_t width = model.imageWidth.value;
  const std::int64_t height = model.imageHeight.value;
  // The part of the sheet that the device shows bounds the work.
  const QRectF shown = painter.transform().inverted().mapRect(
      QRectF(0, 0, painter.device()->width(), painter.device()->height()));
  QPainterPath path;
  gridLines(height, model.numberOfRows.value, static_cast<std::int64_t>(std::ceil(shown.bottom())),
            [&](std::int64_t y) {
              path.moveTo(0, y);
              path.lineTo(width, y);
            });
  gridLines(width, model.numberOfColumns.value, static_cast<std::int64_t>(std::ceil(shown.right())),
            [&](std::int64_t x) {
              path.moveTo(x, 0);
              path.lineTo(x, height);
            });
  QPen pen(QColor(255, 0, 0), 1);
  pen.setCosmetic(true);  // one device pixel at any zoom
  painter.strokePath(path, pen);
}

}  // namespace

void SheetPainter::paint(QPainter& painter, const Model& model, bool decorated) {
  const QRectF sheet(0, 0, model.imageWidth.value, model.imageHeight.value);
  const bool visible = sheet.width() > 0 && sheet.height() > 0;
  if (decorated && visible) painter.fillRect(sheet, QColor::fromRgbF(0.5, 0.5, 0.5, 1.0));
  // A field's alpha is the field itself, with no background under it.
  if (visible && !GlyphEffects::isField(model))
    painter.fillRect(sheet, toQColor(model.backgroundColor));
  drawGlyphs(painter, model);
  if (decorated) drawGrid(painter, model);
}

void SheetPainter::paintGrid(QPainter& painter, const Model& model) {
  drawGrid(painter, model);
}

QFont SheetPainter::font(const Model& model) {
  const FontFile::Face file = FontFile::face(model);
  QFont font(file.loaded() ? file.family : QString::fromStdString(model.fontName.value));
  if (file.loaded()) font.setStyleName(file.styleName);
  if (model.fontSize.value > 0) font.setPixelSize(model.fontSize.value);
  if (!model.antialias.value) font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

QRawFont SheetPainter::face(const Model& model) {
  const QFont drawn = font(model);
  const FontFile::Face file = FontFile::face(model);
  if (!file.loaded()) return QRawFont::fromFont(drawn);
  return QRawFont(file.path, drawn.pixelSize(), drawn.hintingPreference());
}

QPointF SheetPainter::glyphOrigin(const Model& model, std::int64_t row, std::int64_t column) {
  return QPointF(singlePrecision(model.startX.value + column * model.deltaX.value),
                 singlePrecision(model.startY.value + row * model.deltaY.value));
}

void SheetPainter::forEachGlyph(const Model& model,
                                const std::function<void(const Glyph&)>& visit) {
  const int rows = model.numberOfRows.value;
  const int columns = model.numberOfColumns.value;
  // An image without pixels has no cells for a glyph to fit or spill out of.
  if (rows <= 0 || columns <= 0 || model.fontSize.value <= 0 || model.imageWidth.value <= 0 ||
      model.imageHeight.value <= 0)
    return;
  const QList<char32_t> text = SheetCharacters::onGrid(model);
  const double ascent = QFontMetricsF(font(model)).ascent();
  // Cells past the end of the text stay empty, so only the rows the text
  // reaches are visited; this also bounds the work for absurd grid sizes.
  const qsizetype length = text.size();
  const std::int64_t textRows = std::min<std::int64_t>(rows, (length + columns - 1) / columns);
  for (std::int64_t r = 0; r < textRows; ++r) {
    const std::int64_t i = model.bottomUp.value ? rows - 1 - r : r;
    const std::int64_t cells = std::min<std::int64_t>(columns, length - r * columns);
    for (std::int64_t j = 0; j < cells; ++j) {
      visit(Glyph{static_cast<int>(i), static_cast<int>(j),
                  QString::fromUcs4(&text[r * columns + j], 1),
                  glyphOrigin(model, i, j) + QPointF(0, ascent)});
    }
  }
}

void SheetPainter::drawGlyph(QPainter& painter, const Glyph& glyph) {
  if (const std::optional<ColorGlyph> color = ColorGlyph::find(painter.font(), glyph.character)) {
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(color->box.translated(glyph.baseline), color->picture);
    painter.restore();
    return;
  }
  painter.drawText(glyph.baseline, glyph.character);
}

QImage SheetPainter::render(const Model& model) {
  const int width = model.imageWidth.value;
  const int height = model.imageHeight.value;
  if (width <= 0 || height <= 0) return QImage();
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return image;
  image.fill(Qt::transparent);
  QPainter painter(&image);
  paint(painter, model, false);
  return image;
}
