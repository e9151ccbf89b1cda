#include "export/BmFont.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QObject>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

#include "sheet/Model.h"
#include "sheet/SheetCharacters.h"
#include "export/SheetFont.h"
#include "sheet/SheetGrid.h"
#include "sheet/SheetPainter.h"
#include "qel/Bitmap.h"

namespace {

using Character = SheetCharacters::Character;

struct Rect {
  int x, y, width, height;
};

// The ink of the cell in visual row `row`, column `column`: every pixel
// with any alpha, in sheet pixels from the top left. Width 0 when none.
Rect inkOfCell(const Model& model, const qel::Bitmap& sheet, int row, int column) {
  const int width = sheet.getWidth(), height = sheet.getHeight();
  const int x0 = static_cast<int>(SheetGrid::line(width, model.numberOfColumns.value, column));
  const int x1 = static_cast<int>(SheetGrid::line(width, model.numberOfColumns.value, column + 1));
  const int y0 = static_cast<int>(SheetGrid::line(height, model.numberOfRows.value, row));
  const int y1 = static_cast<int>(SheetGrid::line(height, model.numberOfRows.value, row + 1));
  int left = x1, right = x0 - 1, top = y1, bottom = y0 - 1;
  for (int y = y0; y < y1; ++y) {
    // The bitmap holds the bottom row first.
    const unsigned char* line =
        sheet.getPixels() + static_cast<std::size_t>(height - 1 - y) * width * 4;
    for (int x = x0; x < x1; ++x) {
      if (line[x * 4 + 3] == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < left) return {x0, y0, 0, 0};
  return {left, top, right - left + 1, bottom - top + 1};
}

QByteArray charLine(const Model& model, const qel::Bitmap& sheet, const SheetFont& layout,
                    const Character& c) {
  const int columns = model.numberOfColumns.value, rows = model.numberOfRows.value;
  const int textRow = static_cast<int>(c.index / columns);
  const int column = static_cast<int>(c.index % columns);
  const int row = model.bottomUp.value ? rows - 1 - textRow : textRow;
  const Rect ink = inkOfCell(model, sheet, row, column);
  const QPointF origin = SheetPainter::glyphOrigin(model, row, column);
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

QByteArray BmFont::text(const Model& model, const qel::Bitmap& sheet, const SheetFont& layout,
                        const QString& page) {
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
                       "aa=%8 padding=0,0,0,0 spacing=0,0\n"
                       "common lineHeight=%4 base=%5 scaleW=%6 scaleH=%7 pages=1 packed=0\n")
                       .arg(model.fontSize.value)
                       .arg(info.bold() ? 1 : 0)
                       .arg(info.italic() ? 1 : 0)
                       .arg(qRound(metrics.lineSpacing()))
                       .arg(qRound(metrics.ascent()))
                       .arg(sheet.getWidth())
                       .arg(sheet.getHeight())
                       .arg(model.antialias.value ? 1 : 0)
                       .toUtf8() +
                   "page id=0 file=\"" + page.toUtf8() + "\"\n";
  const std::vector<Character> characters = SheetCharacters::distinct(model);
  out += QStringLiteral("chars count=%1\n").arg(characters.size()).toUtf8();
  for (const Character& c : characters) out += charLine(model, sheet, layout, c);
  return out + kerningLines(layout);
}

QString BmFont::problem(const Model& model, const QString& page) {
  if (QString none = SheetFont::noGlyphs(model); !none.isEmpty()) return none;
  if (page.contains(QLatin1Char('"'))) {
    return QObject::tr(
               "the PNG's name %1 holds a double quote, which a BMFont description "
               "cannot quote")
        .arg(page);
  }
  return QString();
}
