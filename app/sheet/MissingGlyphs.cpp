/*
 * Walks the sheet's glyphs through SheetPainter and keeps those whose code point the sheet's font
 * lacks; the list found this way is then worded as one status line.
 */
#include "sheet/MissingGlyphs.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>

#include "sheet/SheetPainter.h"

QList<MissingGlyphs::Cell> MissingGlyphs::find(const Model& model) {
  QList<Cell> cells;
  const QFontMetricsF metrics(SheetPainter::font(model));
  SheetPainter::forEachGlyph(model, [&](const SheetPainter::Glyph& glyph) {
    // A character outside the basic plane is two UTF-16 units, so it is joined into one code point
    // before the font is asked.
    const char32_t c = glyph.character.toUcs4().value(0);
    if (QChar::isSpace(c) || metrics.inFontUcs4(c)) return;
    cells.append({glyph.row, glyph.column, glyph.character});
  });
  return cells;
}

QString MissingGlyphs::summary(const Model& model, const QList<Cell>& cells, int shown) {
  if (cells.isEmpty()) return QString();
  QStringList items;
  for (qsizetype i = 0; i < std::min<qsizetype>(shown, cells.size()); ++i) {
    const Cell& cell = cells[i];
    items << QCoreApplication::translate("MissingGlyphs", "\"%1\" row %2, column %3")
                 .arg(cell.character)
                 .arg(cell.row + 1)
                 .arg(cell.column + 1);
  }
  // With 5 cells and `shown` 3, three items and then the ellipsis are joined; with 3 cells there
  // is no ellipsis.
  if (cells.size() > shown) items << QStringLiteral("\u2026");
  // QFontInfo names the family really in use, which can differ from the one the model asks for.
  const QString family = QFontInfo(SheetPainter::font(model)).family();
  const QString count =
      cells.size() == 1
          ? QCoreApplication::translate("MissingGlyphs", "1 character not in %1: ").arg(family)
          : QCoreApplication::translate("MissingGlyphs", "%1 characters not in %2: ")
                .arg(cells.size())
                .arg(family);
  return count + items.join(QStringLiteral("; "));
}
