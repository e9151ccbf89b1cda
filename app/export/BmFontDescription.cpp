#include "export/BmFontDescription.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <cmath>

#include "export/SheetFont.h"
#include "sheet/Model.h"
#include "sheet/SheetCharacters.h"
#include "sheet/SheetGrid.h"
#include "sheet/SheetPainter.h"
#include "sheet/GlyphEffects.h"
#include "sheet/SpillCheck.h"

namespace {

using Character = SheetCharacters::Character;

BmFontDescription::Char charOf(const Model& model, const QFont& font, double ascent,
                               const SheetFont& layout, const Character& c) {
  const int columns = model.numberOfColumns.value, rows = model.numberOfRows.value;
  const int textRow = static_cast<int>(c.index / columns);
  const int column = static_cast<int>(c.index % columns);
  const int row = model.bottomUp.value ? rows - 1 - textRow : textRow;
  const QPointF origin = SheetPainter::glyphOrigin(model, row, column);
  // The glyph's own ink, found by drawing it alone as the spill check does:
  // ink that spills out of its cell is its own, a neighbour's ink that
  // spills into the cell is not. A field, outline or shadow around it
  // counts as its ink.
  const QRect sheet(0, 0, model.imageWidth.value, model.imageHeight.value);
  const QRect ink = SpillCheck::drawn(
      model, font, {row, column, QString::fromUcs4(&c.id, 1), origin + QPointF(0, ascent)},
      sheet);
  BmFontDescription::Char described;
  described.id = c.id;
  described.xadvance = layout.widths[static_cast<std::size_t>(c.index)];
  if (ink.isEmpty()) {
    const QRect cell = SheetGrid::cellRect(model, row, column);
    described.x = cell.x();
    described.y = cell.y();
    return described;
  }
  described.x = ink.x();
  described.y = ink.y();
  described.width = ink.width();
  described.height = ink.height();
  // From the origin's pixel, as the engine font's whole-pixel lefts are.
  described.xoffset = ink.x() - BmFontDescription::whole(origin.x());
  described.yoffset = ink.y() - BmFontDescription::whole(origin.y());
  return described;
}

}  // namespace

int BmFontDescription::whole(double amount) {
  return static_cast<int>(std::lround(amount));
}

std::vector<BmFontDescription::Kerning> BmFontDescription::wholeKernings() const {
  std::vector<Kerning> pairs;
  for (const Kerning& k : kernings) {
    if (const int amount = whole(k.amount); amount != 0) pairs.push_back({k.first, k.second, double(amount)});
  }
  return pairs;
}

BmFontDescription BmFontDescription::of(const Model& model, const SheetFont& layout,
                                        const QString& page) {
  const QFont font = SheetPainter::font(model);
  const QFontInfo fontInfo(font);
  const QFontMetricsF metrics(font);
  BmFontDescription d;
  // Qt names a family found at several foundries "Family [foundry]". The
  // face is only shown, so what its readers cannot hold in a quoted value
  // read by splitting at "=" is given another look.
  QString face = fontInfo.family().remove(QRegularExpression(QStringLiteral(" \\[[^]]*\\]$")));
  face.replace(QLatin1Char('"'), QLatin1Char('\'')).replace(QLatin1Char('='), QLatin1Char('-'));
  d.info.face = face.toUtf8();
  d.info.size = model.fontSize.value;
  d.info.bold = fontInfo.bold();
  d.info.italic = fontInfo.italic();
  d.info.smooth = model.antialias.value;
  d.info.outline = GlyphEffects::bakedOutline(model);
  d.common = {whole(metrics.lineSpacing()), whole(metrics.ascent()), model.imageWidth.value,
              model.imageHeight.value};
  d.page = page.toUtf8();
  const double ascent = metrics.ascent();
  for (const Character& c : SheetCharacters::distinct(model))
    d.chars.push_back(charOf(model, font, ascent, layout, c));
  for (const qel::Font::Kerning& pair : layout.kernings)
    d.kernings.push_back({pair.first, pair.second, pair.amount});
  if (GlyphEffects::isField(model)) d.distanceRange = whole(2 * model.distanceField.value);
  return d;
}
