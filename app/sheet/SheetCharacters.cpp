/*
 * Splits the model's text into code points, one per cell. The list of distinct characters is built
 * from the cells on the grid, while the search for characters the font lacks reads the whole text,
 * even past the grid's end.
 */
#include "sheet/SheetCharacters.h"

#include <QFontMetricsF>
#include <QSet>
#include <QString>
#include <algorithm>
#include <cstdint>

#include "sheet/Model.h"
#include "sheet/SheetPainter.h"

QList<char32_t> SheetCharacters::onGrid(const Model& model) {
  // Widened before multiplying, since 65536 rows by 65536 columns overflow int. Negative counts
  // become 0, or two of them would give a positive product.
  const std::int64_t cells =
      std::int64_t(std::max(model.numberOfRows.value, 0)) * std::max(model.numberOfColumns.value, 0);
  QList<char32_t> codePoints;
  // A text longer than the grid is read only as far as the grid.
  const QString text = QString::fromStdString(model.text.value);
  for (qsizetype i = 0; i < text.size() && codePoints.size() < cells;) {
    char32_t c = text[i++].unicode();
    // A surrogate pair fills one cell; an unpaired surrogate is kept and fills its own.
    if (QChar::isHighSurrogate(c) && i < text.size() && text[i].isLowSurrogate())
      c = QChar::surrogateToUcs4(static_cast<char16_t>(c), text[i++].unicode());
    codePoints.append(c);
  }
  return codePoints;
}

std::vector<SheetCharacters::Character> SheetCharacters::distinct(const Model& model) {
  const QList<char32_t> cells = onGrid(model);
  std::vector<Character> found;
  QSet<char32_t> seen;
  for (qsizetype i = 0; i < cells.size(); ++i) {
    if (seen.contains(cells[i])) continue;
    seen.insert(cells[i]);
    // Repeats still count in i: in ABAC, C gets index 3.
    found.push_back({cells[i], i});
  }
  return found;
}

QList<char32_t> SheetCharacters::lacking(const Model& model) {
  const QFontMetricsF metrics(SheetPainter::font(model));
  QList<char32_t> lacked;
  QSet<uint> seen;
  for (uint c : QString::fromStdString(model.text.value).toUcs4()) {
    if (seen.contains(c)) continue;
    seen.insert(c);
    if (!QChar::isSpace(c) && !metrics.inFontUcs4(c)) lacked << c;
  }
  return lacked;
}
