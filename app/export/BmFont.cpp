#include "export/BmFont.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QObject>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

#include "sheet/GlyphEffects.h"
#include "sheet/Model.h"
#include "sheet/SheetCharacters.h"
#include "export/SheetFont.h"
#include "sheet/SheetGrid.h"
#include "sheet/SheetPainter.h"
#include "sheet/SpillCheck.h"

namespace {

using Character = SheetCharacters::Character;

struct Rect {
  int x, y, width, height;
};

// The glyph's own ink, found by drawing it alone as the spill check does:
// ink that spills out of its cell is its own, a neighbour's ink that spills
// into the cell is not. Clipped to the sheet, in sheet pixels from the top
// left; width 0 at the cell's corner when it has none.
Rect inkOfGlyph(const Model& model, const QFont& font, const SheetPainter::Glyph& glyph) {
  const QRect sheet(0, 0, model.imageWidth.value, model.imageHeight.value);
  const QRect ink = SpillCheck::drawn(model, font, glyph, sheet);
  if (ink.isEmpty()) {
    const QRect cell = SheetGrid::cellRect(model, glyph.row, glyph.column);
    return {cell.x(), cell.y(), 0, 0};
  }
  return {ink.x(), ink.y(), ink.width(), ink.height()};
}

QByteArray charLine(const Model& model, const QFont& font,
                    const SheetFont& layout, const Character& c) {
  const int columns = model.numberOfColumns.value, rows = model.numberOfRows.value;
  const int textRow = static_cast<int>(c.index / columns);
  const int column = static_cast<int>(c.index % columns);
  const int row = model.bottomUp.value ? rows - 1 - textRow : textRow;
  const QPointF origin = SheetPainter::glyphOrigin(model, row, column);
  const Rect ink =
      inkOfGlyph(model, font,
                 {row, column, QString::fromUcs4(&c.id, 1),
                  origin + QPointF(0, QFontMetricsF(font).ascent())});
  const bool empty = ink.width == 0;
  const int xoffset = empty ? 0 : qRound(ink.x - origin.x());
  const int yoffset = empty ? 0 : qRound(ink.y - origin.y());
  const int xadvance = qRound(layout.widths[static_cast<std::size_t>(c.index)]);
  return QStringLiteral(
             "char id=%1 x=%2 y=%3 width=%4 height=%5 xoffset=%6 yoffset=%7 xadvance=%8 "
             "page=0 chnl=15\n")
      .arg(c.id)
      .arg(ink.x)
      .arg(ink.y)
      .arg(ink.width)
      .arg(ink.height)
      .arg(xoffset)
      .arg(yoffset)
      .arg(xadvance)
      .toUtf8();
}

QByteArray kerningLines(const SheetFont& layout) {
  QByteArray lines;
  int pairs = 0;
  for (const qel::Font::Kerning& pair : layout.kernings) {
    lines += QStringLiteral("kerning first=%1 second=%2 amount=%3\n")
                 .arg(pair.first)
                 .arg(pair.second)
                 .arg(qRound(pair.amount))
                 .toUtf8();
    ++pairs;
  }
  if (pairs == 0) return QByteArray();
  return QStringLiteral("kernings count=%1\n").arg(pairs).toUtf8() + lines;
}

}  // namespace

QByteArray BmFont::text(const Model& model, const SheetFont& layout, const QString& page) {
  const QFont font = SheetPainter::font(model);
  const QFontInfo info(font);
  const QFontMetricsF metrics(font);
  // Qt names a family found at several foundries "Family [foundry]".
  QString face = info.family().remove(QRegularExpression(QStringLiteral(" \\[[^]]*\\]$")));
  face.replace(QLatin1Char('"'), QLatin1Char('\''));
  // Names are joined, not put in with arg(), which would take a "%1" in
  // them for a place to fill.
  QByteArray out = "info face=\"" + face.toUtf8() + "\" " +
                   QStringLiteral(
                       "size=%1 bold=%2 italic=%3 charset=\"\" unicode=1 stretchH=100 smooth=%8 "
                       "aa=%8 padding=0,0,0,0 spacing=0,0 outline=%9\n"
                       "common lineHeight=%4 base=%5 scaleW=%6 scaleH=%7 pages=1 packed=0\n")
                       .arg(model.fontSize.value)
                       .arg(info.bold() ? 1 : 0)
                       .arg(info.italic() ? 1 : 0)
                       .arg(qRound(metrics.lineSpacing()))
                       .arg(qRound(metrics.ascent()))
                       .arg(model.imageWidth.value)
                       .arg(model.imageHeight.value)
                       .arg(model.antialias.value ? 1 : 0)
                       .arg(GlyphEffects::bakedOutline(model))
                       .toUtf8() +
                   "page id=0 file=\"" + page.toUtf8() + "\"\n";
  const std::vector<Character> characters = SheetCharacters::distinct(model);
  out += QStringLiteral("chars count=%1\n").arg(characters.size()).toUtf8();
  for (const Character& c : characters) out += charLine(model, font, layout, c);
  out += kerningLines(layout);
  // PixiJS reads the field from this line; other readers skip it.
  if (GlyphEffects::isField(model)) {
    out += "distanceField fieldType=sdf distanceRange=" +
           QByteArray::number(2 * model.distanceField.value) + "\n";
  }
  return out;
}

QString BmFont::problem(const Model& model, const QString& page) {
  if (QString none = SheetFont::noGlyphs(model); !none.isEmpty()) return none;
  // The name is quoted, so "=" and spaces are safe; nothing can escape a
  // quote, and a line break would end the line.
  const bool control = std::any_of(page.begin(), page.end(),
                                   [](QChar c) { return c.category() == QChar::Other_Control; });
  if (page.contains(QLatin1Char('"')) || control) {
    return QObject::tr(
               "the PNG's name %1 holds a double quote or a control character, which a "
               "BMFont description cannot hold")
        .arg(page);
  }
  return QString();
}
