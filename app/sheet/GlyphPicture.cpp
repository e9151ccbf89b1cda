#include "sheet/GlyphPicture.h"

#include <QCache>
#include <QFontMetricsF>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QSemaphore>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "sheet/DistanceField.h"
#include "sheet/GlyphEffects.h"
#include "sheet/Model.h"

namespace {

constexpr double kPhases = 64;

// More samples than this for one glyph (a glyph larger than the sheets
// games use, drawn 4096 pixels a side) are not measured.
constexpr qint64 kMostSamples = qint64(1) << 24;

struct Kept {
  QImage image;
  QPoint offset;  // from the glyph's whole pixel
};

struct Store {
  QMutex mutex;
  // Costs in kilobytes, so that the bound fits an int.
  QCache<QByteArray, Kept> pictures{static_cast<int>(GlyphPicture::kStoreBytes >> 10)};
};

Store& store() {
  static Store kept;
  return kept;
}

void addColor(QByteArray& key, const qel::Color& c) {
  for (double v : {c.r, c.g, c.b, c.a}) key.append(reinterpret_cast<const char*>(&v), sizeof v);
}

void addNumber(QByteArray& key, double v) {
  key.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Everything the picture of a glyph depends on, as bytes; `area` is the
// picture's rectangle from the glyph's whole pixel.
QByteArray keyOf(const Model& model, const QFont& font, const SheetPainter::Glyph& glyph,
                 QPointF withinPixel, const QRect& area) {
  QByteArray key = font.key().toUtf8();
  key += '\0';
  key += glyph.character.toUtf8();
  key += '\0';
  for (double v : {withinPixel.x(), withinPixel.y(), model.distanceField.value,
                   model.outlineWidth.value, model.shadowOffset.x, model.shadowOffset.y,
                   model.shadowBlur.value})
    addNumber(key, v);
  for (int v : {area.x(), area.y(), area.width(), area.height()}) addNumber(key, v);
  for (const qel::Color* c :
       {&model.textColor, &model.outlineColor, &model.shadowColor})
    addColor(key, *c);
  return key;
}

int scaleFor(const Model& model, const QRect& area) {
  const int size = std::max(1, model.fontSize.value);
  int scale = size <= GlyphPicture::kFinestSize
                  ? GlyphPicture::kScale
                  : std::max(1, GlyphPicture::kScale * GlyphPicture::kFinestSize / size);
  while (scale > 1 && qint64(area.width()) * area.height() * scale * scale > kMostSamples) --scale;
  return scale % 2 ? scale : scale - 1;
}

// The glyph's coverage over `area`, its outline filled smoothed at `scale`
// times the sheet's size, one sample per pixel of that drawing. The outline
// is the typeface's own shape, the same in every program whatever its
// platform's hinting and glyph caches.
QImage coverage(const QFont& font, const SheetPainter::Glyph& glyph, const QRect& area,
                int scale) {
  QImage drawn(area.size() * scale, QImage::Format_Alpha8);
  drawn.fill(0);
  QPainterPath outline;
  outline.addText(glyph.baseline, font, glyph.character);
  QPainter painter(&drawn);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(scale, scale);
  painter.translate(-area.topLeft());
  painter.fillPath(outline, Qt::black);
  painter.end();
  return drawn;
}

float unit(double v) {
  return static_cast<float>(std::clamp(v, 0.0, 1.0));
}

// A premultiplied pixel of colour `c` at `alpha` over one of colour `under`
// at `alphaUnder`, each alpha already including its colour's opacity.
QRgb over(const qel::Color& c, float alpha, const qel::Color& under, float alphaUnder) {
  const float rest = alphaUnder * (1 - alpha);
  const auto channel = [&](double top, double bottom) {
    return qRound(255 * (unit(top) * alpha + unit(bottom) * rest));
  };
  return qRgba(channel(c.r, under.r), channel(c.g, under.g), channel(c.b, under.b),
               qRound(255 * (alpha + rest)));
}

QImage fieldImage(const Model& model, const std::vector<float>& distance, QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  const double spread = model.distanceField.value;
  const qel::Color none(0, 0, 0, 0);
  for (int y = 0; y < size.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      const float d = distance[static_cast<size_t>(y) * size.width() + x];
      line[x] = over(model.textColor, unit(0.5 - d / (2 * spread)), none, 0);
    }
  }
  return image;
}

// The outline over the shadow; the glyph itself is drawn on top by the
// typeface. The outline covers the glyph and its width around it; the
// shadow is that shape (the glyph alone without an outline) moved and
// softened, its edge ramp widened by the blur on both sides.
QImage bakedImage(const Model& model, const std::vector<float>& distance,
                  const std::vector<float>& moved, QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  const double width = GlyphEffects::hasOutline(model) ? model.outlineWidth.value : 0;
  const double ramp = 1 + 2 * std::max(0.0, model.shadowBlur.value);
  const float outlineOpacity = unit(model.outlineColor.a);
  const float shadowOpacity = unit(model.shadowColor.a);
  for (int y = 0; y < size.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      const size_t i = static_cast<size_t>(y) * size.width() + x;
      const float outline = width > 0 ? unit(width + 0.5 - distance[i]) * outlineOpacity : 0;
      const float shadow =
          moved.empty() ? 0 : unit(0.5 - (moved[i] - width) / ramp) * shadowOpacity;
      line[x] = over(model.outlineColor, outline, model.shadowColor, shadow);
    }
  }
  return image;
}

Kept make(const Model& model, const QFont& font, const SheetPainter::Glyph& glyph,
          const QRect& area) {
  const int scale = scaleFor(model, area);
  if (qint64(area.width()) * area.height() * scale * scale > kMostSamples) return {};
  const QImage samples = coverage(font, glyph, area, scale);
  const auto distances = [&](double shiftX, double shiftY) {
    return DistanceField::signedDistances(samples.constBits(), samples.bytesPerLine(),
                                          samples.width(), samples.height(), scale, shiftX,
                                          shiftY);
  };
  const std::vector<float> distance = distances(0, 0);
  if (GlyphEffects::isField(model)) return {fieldImage(model, distance, area.size()), {}};
  std::vector<float> moved;
  if (GlyphEffects::hasShadow(model)) moved = distances(model.shadowOffset.x, model.shadowOffset.y);
  return {bakedImage(model, distance, moved, area.size()), {}};
}

}  // namespace

namespace {

// Where a glyph's picture goes and the key it is kept under.
struct Place {
  QRect area;   // in sheet pixels; empty when the glyph shows nothing
  QPointF baseline;  // where the glyph is measured
  QPoint whole;  // that baseline, in whole pixels
  QByteArray key;
};

Place placeOf(const Model& model, const QFont& font, const SheetPainter::Glyph& glyph) {
  const QPointF base = glyph.baseline;
  const GlyphEffects::Reach reach = GlyphEffects::reach(model);
  // Room for the smoothing at the ends of the reach and for ink that
  // smoothing and hinting put beyond the font's own box.
  const double margin = 1 + font.pixelSize() / 32.0;
  // Beyond a cell from its ink a glyph's look can only lie in other cells: a
  // document may hold a spread no edit would give (see GlyphEffects::problem),
  // which must not make every glyph's picture as large as the sheet.
  const double cell = std::max(double(model.imageWidth.value) / std::max(1, model.numberOfColumns.value),
                               double(model.imageHeight.value) / std::max(1, model.numberOfRows.value));
  const auto side = [cell, margin](double v) { return std::min(v, cell) + margin; };
  const QRectF box = QFontMetricsF(font).boundingRect(glyph.character).translated(base).adjusted(
      -side(reach.left), -side(reach.top), side(reach.right), side(reach.bottom));
  // The sheet bounds the work for glyphs far larger than a cell.
  const QRectF shown = box & QRectF(0, 0, model.imageWidth.value, model.imageHeight.value);
  if (shown.isEmpty()) return {};
  Place place;
  place.area = shown.toAlignedRect();
  // The place within a pixel, to a 64th: sheets whose numbers differ in
  // their ninth digit (as a document's text rounds them) get the same
  // fields, and a glyph a hair's breadth off a whole pixel is not measured
  // as one a pixel away.
  const QPointF snapped(std::round(base.x() * kPhases) / kPhases,
                        std::round(base.y() * kPhases) / kPhases);
  place.baseline = snapped;
  place.whole = QPoint(static_cast<int>(std::floor(snapped.x())), static_cast<int>(std::floor(snapped.y())));
  place.key = keyOf(model, font, glyph, snapped - QPointF(place.whole), place.area.translated(-place.whole));
  return place;
}

// The kept picture under the place's key, or a null one.
GlyphPicture kept(const Place& place) {
  Store& all = store();
  QMutexLocker lock(&all.mutex);
  const Kept* found = all.pictures.object(place.key);
  return found ? GlyphPicture{found->image, place.whole + found->offset} : GlyphPicture{};
}

GlyphPicture madeAndKept(const Model& model, const QFont& font, const SheetPainter::Glyph& glyph,
                         const Place& place) {
  SheetPainter::Glyph measured = glyph;
  measured.baseline = place.baseline;
  Kept made = make(model, font, measured, place.area);
  made.offset = place.area.topLeft() - place.whole;
  const GlyphPicture picture{made.image, place.whole + made.offset};
  const int kilobytes = static_cast<int>(std::max<qsizetype>(1, made.image.sizeInBytes() >> 10));
  Store& all = store();
  QMutexLocker lock(&all.mutex);
  all.pictures.insert(place.key, new Kept(std::move(made)), kilobytes);
  return picture;
}

}  // namespace

GlyphPicture GlyphPicture::of(const Model& model, const QFont& font,
                              const SheetPainter::Glyph& glyph) {
  const Place place = placeOf(model, font, glyph);
  if (place.area.isEmpty()) return {};
  const GlyphPicture found = kept(place);
  return found.image.isNull() ? madeAndKept(model, font, glyph, place) : found;
}

std::vector<GlyphPicture> GlyphPicture::ofSheet(const Model& model) {
  std::vector<SheetPainter::Glyph> glyphs;
  SheetPainter::forEachGlyph(model,
                             [&glyphs](const SheetPainter::Glyph& glyph) { glyphs.push_back(glyph); });
  const QFont font = SheetPainter::font(model);
  std::vector<GlyphPicture> pictures(glyphs.size());
  std::vector<Place> places(glyphs.size());
  std::vector<size_t> missing;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    places[i] = placeOf(model, font, glyphs[i]);
    if (places[i].area.isEmpty()) continue;
    pictures[i] = kept(places[i]);
    if (pictures[i].image.isNull()) missing.push_back(i);
  }
  std::atomic<size_t> next{0};
  const auto work = [&] {
    for (size_t k = next++; k < missing.size(); k = next++) {
      const size_t i = missing[k];
      pictures[i] = madeAndKept(model, font, glyphs[i], places[i]);
    }
  };
  // A few glyphs are not worth a thread. The pool's threads outlive the
  // call, and with them the fonts each thread has opened: a thread of its
  // own would find and open the typeface again at every drawing.
  QThreadPool& pool = *QThreadPool::globalInstance();
  QSemaphore finished;
  int helpers = 0;
  for (size_t wanted = missing.size() / 4; helpers < static_cast<int>(wanted); ++helpers) {
    if (!pool.tryStart([&] {
          work();
          finished.release();
        }))
      break;
  }
  work();
  finished.acquire(helpers);
  return pictures;
}
