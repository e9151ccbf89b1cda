#include "sheet/ColorGlyph.h"

#include <hb-ot.h>
#include <hb.h>

#include <QGlyphRun>
#include <QHash>
#include <QTextLayout>
#include <mutex>

#include "sheet/HarfBuzzFont.h"

namespace {

std::optional<ColorGlyph> lookUp(const QFont& font, const QString& character) {
  QTextLayout layout(character, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  if (runs.size() != 1 || runs.first().glyphIndexes().size() != 1) return std::nullopt;
  const QRawFont raw = runs.first().rawFont();
  // Outline fonts leave the drawing to Qt; asking for the tables' presence
  // through CBLC and sbix's header keeps the big picture tables uncopied.
  if (raw.fontTable("CBLC").isEmpty() && raw.fontTable("sbix").isEmpty()) return std::nullopt;
  const HarfBuzzFont harfBuzz(raw);
  if (!harfBuzz.font()) return std::nullopt;
  const hb_codepoint_t glyph = runs.first().glyphIndexes().first();
  hb_glyph_extents_t extents{};
  if (!hb_font_get_glyph_extents(harfBuzz.font(), glyph, &extents)) return std::nullopt;
  hb_blob_t* png = hb_ot_color_glyph_reference_png(harfBuzz.font(), glyph);
  unsigned length = 0;
  const char* bytes = hb_blob_get_data(png, &length);
  ColorGlyph found;
  found.picture = QImage::fromData(QByteArray(bytes, static_cast<qsizetype>(length)), "PNG");
  hb_blob_destroy(png);
  if (found.picture.isNull()) return std::nullopt;
  constexpr double kPixel = HarfBuzzFont::kUnitsPerPixel;
  found.box = QRectF(extents.x_bearing / kPixel, -extents.y_bearing / kPixel,
                     extents.width / kPixel, -extents.height / kPixel);
  found.advance = hb_font_get_glyph_h_advance(harfBuzz.font(), glyph) / kPixel;
  return found;
}

}  // namespace

std::optional<ColorGlyph> ColorGlyph::find(const QFont& font, const QString& character) {
  // The sheet draws each glyph once, and the spill check and the
  // descriptions draw it again, so each is looked up once.
  static std::mutex guard;
  static QHash<QString, std::optional<ColorGlyph>> found;
  const QString key = font.key() + QLatin1Char('\n') + character;
  {
    const std::lock_guard<std::mutex> lock(guard);
    if (auto kept = found.constFind(key); kept != found.constEnd()) return *kept;
  }
  std::optional<ColorGlyph> glyph = lookUp(font, character);
  const std::lock_guard<std::mutex> lock(guard);
  found.insert(key, glyph);
  return glyph;
}
