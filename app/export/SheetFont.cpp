#include "export/SheetFont.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QObject>
#include <algorithm>

#include "sheet/GlyphEffects.h"
#include "sheet/Model.h"
#include "export/BmFontDescription.h"
#include "export/PngWriter.h"
#include "export/TypefaceMetrics.h"
#include "sheet/SheetCharacters.h"
#include "sheet/SheetPainter.h"
#include "qel/core/Utf8.h"
#include "qel/image/Bitmap.h"
#include "qel/sprites/Font.h"

namespace {

// Whether the engine's baseChar rule numbers the characters of these cells
// without a list: consecutive codes up to 127 from the first, where a space
// may fill any place when the first is a space (as the default text's last
// one does; its glyph is the first cell's).
bool numberedFromFirst(const QList<char32_t>& cells) {
  for (qsizetype k = 0; k < cells.size(); ++k) {
    const char32_t c = cells[k];
    if (c > 127) return false;
    if (c != cells.front() + static_cast<char32_t>(k) && !(c == ' ' && cells.front() == ' '))
      return false;
  }
  return true;
}

// What the engine draws from a field sheet besides the glyphs.
qel::EffectKeys effectsOfField(const Model& model) {
  qel::EffectKeys effects;
  if (!GlyphEffects::isField(model)) return effects;
  if (GlyphEffects::hasOutline(model)) {
    effects.outlineWidth = model.outlineWidth.value;
    effects.outlineColor = model.outlineColor;
  }
  if (GlyphEffects::hasShadow(model)) {
    effects.shadowOffset = Vec2{model.shadowOffset.x, model.shadowOffset.y};
    if (model.shadowBlur.value > 0) effects.shadowBlur = model.shadowBlur.value;
    effects.shadowColor = model.shadowColor;
  }
  return effects;
}

}  // namespace

SheetFont::SheetFont(const Model& model)
    : columns(model.numberOfColumns.value),
      rows(model.numberOfRows.value),
      flipRows(!model.bottomUp.value),
      distanceField(GlyphEffects::isField(model) ? model.distanceField.value : 0),
      effects(effectsOfField(model)) {
  const QFont typeface = SheetPainter::font(model);
  const QList<char32_t> cells = SheetCharacters::onGrid(model);
  if (!cells.isEmpty() && numberedFromFirst(cells)) {
    baseChar = static_cast<char>(cells.front());
  } else {
    for (char32_t c : cells) characters += qel::encodeUtf8(c);
  }
  const TypefaceMetrics metrics(typeface, SheetPainter::face(model));
  const bool whole = wholePixels(model);
  for (qsizetype k = 0; k < cells.size() && columns > 0; ++k) {
    const int column = static_cast<int>(k % columns);
    const int textRow = static_cast<int>(k / columns);
    const int row = model.bottomUp.value ? rows - 1 - textRow : textRow;
    widths.push_back(metrics.advance(cells[k]));
    // The engine's frame k starts at column / columns of the texture. In
    // whole pixels the pen origin is taken to its pixel, as the BMFont
    // offsets are, so that a glyph drawn at a whole pen lands on whole
    // texels.
    const double origin = SheetPainter::glyphOrigin(model, row, column).x();
    lefts.push_back((whole ? BmFontDescription::whole(origin) : origin) -
                    static_cast<double>(model.imageWidth.value) * column / columns);
  }
  QList<char32_t> distinct;
  for (const SheetCharacters::Character& c : SheetCharacters::distinct(model)) distinct << c.id;
  kernings = metrics.kernings(distinct);
  if (whole) {
    for (double& width : widths) width = BmFontDescription::whole(width);
    std::erase_if(kernings, [](qel::Font::Kerning& pair) {
      pair.amount = BmFontDescription::whole(pair.amount);
      return pair.amount == 0;
    });
  }

  const QFontMetricsF lineMetrics(typeface);
  lineHeight = whole ? BmFontDescription::whole(lineMetrics.lineSpacing())
                     : lineMetrics.lineSpacing();
  if (rows > 0) {
    // The first character's row: where its glyphs are drawn, measured from
    // its cell's top.
    const int row = model.bottomUp.value ? rows - 1 : 0;
    const double cellHeight = static_cast<double>(model.imageHeight.value) / rows;
    const double depth = SheetPainter::glyphOrigin(model, row, 0).y() - row * cellHeight;
    const double baseline = model.imageHeight.value / rows - depth - lineMetrics.ascent();
    lineBottom = baseline - lineMetrics.descent();
  }
}

bool SheetFont::wholePixels(const Model& model) {
  return model.wholePixels.value || !model.antialias.value;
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
  if (model.imageWidth.value < 1 || model.imageHeight.value < 1) {
    return QObject::tr("the image of %1 x %2 pixels has no pixels to draw glyphs on")
        .arg(model.imageWidth.value)
        .arg(model.imageHeight.value);
  }
  // The engine cuts frames in whole pixels, and measuring such a grid would
  // take as long as it has cells (a hundred million rows would never end).
  if (model.numberOfRows.value > model.imageHeight.value ||
      model.numberOfColumns.value > model.imageWidth.value) {
    return QObject::tr("the grid's cells of %1 rows and %2 columns are smaller than a pixel")
        .arg(model.numberOfRows.value)
        .arg(model.numberOfColumns.value);
  }
  if (model.fontSize.value < 1)
    return QObject::tr("the font size %1 draws no glyphs").arg(model.fontSize.value);
  if (model.fontSize.value > kLargestFontSize) {
    return QObject::tr("the font size %1 is larger than fonts are drawn (%2 pixels)")
        .arg(model.fontSize.value)
        .arg(kLargestFontSize);
  }
  if (model.text.value.empty()) return QObject::tr("the text is empty, so there are no glyphs");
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
  described->widths = widths;
  described->lefts = lefts;
  described->setCharacters(characters);
  described->setKernings(kernings);
  described->distanceField = distanceField;
  described->effects = effects;
  return described;
}

std::unique_ptr<qel::Font> SheetFont::texturedFont(const qel::Bitmap& sheet) const {
  std::unique_ptr<qel::Font> textured = font(std::string(), std::string());
  textured->initWithBitmap(sheet);
  return textured;
}
