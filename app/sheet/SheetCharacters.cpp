#include "sheet/SheetCharacters.h"

#include <QSet>
#include <QString>
#include <algorithm>
#include <cstdint>

#include "sheet/Model.h"

std::vector<SheetCharacters::Character> SheetCharacters::distinct(const Model& model) {
  const QString text = QString::fromStdString(model.text.value);
  const qsizetype cells = static_cast<qsizetype>(
      std::min<std::int64_t>(std::int64_t(std::max(model.numberOfRows.value, 0)) *
                                 std::max(model.numberOfColumns.value, 0),
                             text.size()));
  std::vector<Character> found;
  QSet<char32_t> seen;
  for (qsizetype i = 0; i < cells;) {
    const qsizetype index = i;
    char32_t id = text[i++].unicode();
    if (QChar::isHighSurrogate(id) && i < text.size() && text[i].isLowSurrogate())
      id = QChar::surrogateToUcs4(static_cast<char16_t>(id), text[i++].unicode());
    if (seen.contains(id)) continue;
    seen.insert(id);
    found.push_back({id, index});
  }
  return found;
}
