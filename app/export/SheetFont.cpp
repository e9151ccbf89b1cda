#include "export/SheetFont.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QObject>
#include <algorithm>

#include "sheet/Model.h"
#include "export/PngWriter.h"
#include "sheet/SheetPainter.h"
#include "qel/Bitmap.h"
#include "qel/sprites/Font.h"

SheetFont::SheetFont(const Model& model, const qel::Bitmap& sheet)
    : columns(model.numberOfColumns.value),
      rows(model.numberOfRows.value),
      flipRows(!model.bottomUp.value),
      baseChar(model.text.value.empty() ? ' ' : model.text.value.front()) {
  qel::Font measured;
  measured.numberOfColumns = columns;
  measured.numberOfRows = rows;
  measured.flipRows = flipRows;
  measured.generateWidths(sheet);
  widths = std::move(measured.widths);
  lefts = std::move(measured.lefts);
  spacing = measured.spacing;

  const QFontMetricsF metrics(SheetPainter::font(model));
  lineHeight = metrics.lineSpacing();
  if (rows > 0) {
    // The first character's row: where its glyphs are drawn, measured from
    // its cell's top.
    const int row = model.bottomUp.value ? rows - 1 : 0;
    const double cellHeight = static_cast<double>(model.imageHeight.value) / rows;
    const double depth = SheetPainter::glyphOrigin(model, row, 0).y() - row * cellHeight;
    const double baseline = model.imageHeight.value / rows - depth - metrics.ascent();
    lineBottom = baseline - metrics.descent();
  }
}

bool SheetFont::sheetPixels(const Model& model, qel::Bitmap* sheet, QString* error) {
  const int width = model.imageWidth.value, height = model.imageHeight.value;
  if (std::max(width, height) > qel::Bitmap::maxDecodedSide) {
    *error = QObject::tr(
                 "the sheet of %1 x %2 pixels is larger than the engine reads "
                 "(%3 pixels a side)")
                 .arg(width)
                 .arg(height)
                 .arg(qel::Bitmap::maxDecodedSide);
    return false;
  }
  const QImage image = SheetPainter::render(model);
  if (image.isNull()) {
    *error = QObject::tr("cannot make an image of %1 x %2 pixels").arg(width).arg(height);
    return false;
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  return PngWriter::write(image, buffer, error, sheet);
}

QString SheetFont::noGlyphs(const Model& model) {
  if (model.numberOfRows.value < 1 || model.numberOfColumns.value < 1) {
    return QObject::tr("the grid of %1 rows and %2 columns has no cells")
        .arg(model.numberOfRows.value)
        .arg(model.numberOfColumns.value);
  }
  // The engine cuts frames in whole pixels, and measuring such a grid would
  // take as long as it has cells (a hundred million rows would never end).
  const bool someImage = model.imageWidth.value > 0 && model.imageHeight.value > 0;
  if (someImage && (model.numberOfRows.value > model.imageHeight.value ||
                    model.numberOfColumns.value > model.imageWidth.value)) {
    return QObject::tr("the grid's cells of %1 rows and %2 columns are smaller than a pixel")
        .arg(model.numberOfRows.value)
        .arg(model.numberOfColumns.value);
  }
  if (model.fontSize.value < 1)
    return QObject::tr("the font size %1 draws no glyphs").arg(model.fontSize.value);
  if (model.text.value.empty()) return QObject::tr("the text is empty, so there are no glyphs");
  return QString();
}

QString SheetFont::problem(const Model& model) {
  if (QString none = noGlyphs(model); !none.isEmpty()) return none;
  const std::string& text = model.text.value;
  // Only the characters drawn on the sheet become glyphs.
  const std::size_t cells =
      static_cast<std::size_t>(model.numberOfRows.value) * model.numberOfColumns.value;
  const int base = static_cast<unsigned char>(text.front());
  for (std::size_t k = 0; k < std::min(text.size(), cells); ++k) {
    const int code = static_cast<unsigned char>(text[k]);
    if (code > 127) {
      return QObject::tr(
                 "the text holds \"%1\", whose code is above 127: an engine font "
                 "numbers only the codes up to 127")
          .arg(QString::fromStdString(text).mid(static_cast<qsizetype>(k), 1));
    }
    if (code != base + static_cast<int>(k) && code != ' ') {
      return QObject::tr(
                 "character %1 of the text, \"%2\" (code %3), is not the first "
                 "character plus %4 (code %5): an engine font numbers its glyphs by "
                 "consecutive codes from the first character on")
          .arg(k + 1)
          .arg(QChar(code))
          .arg(code)
          .arg(k)
          .arg(base + static_cast<int>(k));
    }
  }
  return QString();
}

std::unique_ptr<qel::Font> SheetFont::font(const std::string& name, const std::string& file) const {
  auto described = std::make_unique<qel::Font>();
  described->name = name;
  described->file = file;
  described->numberOfColumns = columns;
  described->numberOfRows = rows;
  described->flipRows = flipRows;
  described->baseChar = baseChar;
  described->lineHeight = lineHeight;
  described->lineBottom = lineBottom;
  described->spacing = spacing;
  described->widths = widths;
  described->lefts = lefts;
  return described;
}

std::unique_ptr<qel::Font> SheetFont::texturedFont(const qel::Bitmap& sheet) const {
  std::unique_ptr<qel::Font> textured = font(std::string(), std::string());
  textured->initWithBitmap(sheet);
  return textured;
}
