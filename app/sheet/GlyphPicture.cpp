#include "sheet/GlyphPicture.h"

#include <QCache>
#include <QFontMetricsF>
#include <QMutex>
#include <QPainter>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "sheet/DistanceField.h"
#include "sheet/GlyphEffects.h"
#include "sheet/Model.h"

namespace {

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

// The glyph's coverage over `area`, drawn smoothed at `scale` times the
// sheet's size, one sample per pixel of that drawing.
std::vector<float> coverage(const QFont& font, const SheetPainter::Glyph& glyph,
                            const QRect& area, int scale) {
  QImage drawn(area.size() * scale, QImage::Format_Alpha8);
  drawn.fill(0);
  QPainter painter(&drawn);
  QFont smooth = font;
  // The field measures the shape, not the pixels a crisp font would pick.
  smooth.setStyleStrategy(QFont::PreferAntialias);
  painter.setFont(smooth);
  painter.setPen(Qt::black);
  painter.scale(scale, scale);
  painter.translate(-area.topLeft());
  SheetPainter::drawGlyph(painter, glyph);
  painter.end();
  std::vector<float> samples(static_cast<size_t>(drawn.width()) * drawn.height());
  for (int y = 0; y < drawn.height(); ++y) {
    const uchar* line = drawn.constScanLine(y);
    float* out = samples.data() + static_cast<size_t>(y) * drawn.width();
    for (int x = 0; x < drawn.width(); ++x) out[x] = line[x] / 255.0f;
  }
  return samples;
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
  const std::vector<float> samples = coverage(font, glyph, area, scale);
  const int w = area.width() * scale, h = area.height() * scale;
  const std::vector<float> distance = DistanceField::signedDistances(samples, w, h, scale);
  if (GlyphEffects::isField(model)) return {fieldImage(model, distance, area.size()), {}};
  std::vector<float> moved;
  if (GlyphEffects::hasShadow(model)) {
    moved = DistanceField::signedDistances(samples, w, h, scale, model.shadowOffset.x,
                                           model.shadowOffset.y);
  }
  return {bakedImage(model, distance, moved, area.size()), {}};
}

}  // namespace

GlyphPicture GlyphPicture::of(const Model& model, const QFont& font,
                              const SheetPainter::Glyph& glyph) {
  const QPointF base = glyph.baseline;
  const GlyphEffects::Reach reach = GlyphEffects::reach(model);
  // Room for the smoothing at the ends of the reach and for ink that
  // smoothing and hinting put beyond the font's own box.
  const double margin = 2 + font.pixelSize() / 16.0;
  const QRectF box = QFontMetricsF(font).boundingRect(glyph.character).translated(base).adjusted(
      -reach.left - margin, -reach.top - margin, reach.right + margin, reach.bottom + margin);
  // The sheet bounds the work for glyphs far larger than a cell.
  const QRectF sheet(0, 0, model.imageWidth.value, model.imageHeight.value);
  const QRectF shown = box & sheet;
  if (shown.isEmpty()) return {};
  const QRect area = shown.toAlignedRect();
  const QPoint whole(static_cast<int>(std::floor(base.x())), static_cast<int>(std::floor(base.y())));
  const QByteArray key =
      keyOf(model, font, glyph, base - QPointF(whole), area.translated(-whole));
  Store& kept = store();
  {
    QMutexLocker lock(&kept.mutex);
    if (const Kept* found = kept.pictures.object(key))
      return {found->image, whole + found->offset};
  }
  Kept made = make(model, font, glyph, area);
  made.offset = area.topLeft() - whole;
  const GlyphPicture picture{made.image, whole + made.offset};
  const qsizetype bytes = made.image.sizeInBytes();
  QMutexLocker lock(&kept.mutex);
  kept.pictures.insert(key, new Kept(std::move(made)), static_cast<int>(std::max<qsizetype>(1, bytes >> 10)));
  return picture;
}

void GlyphPicture::prepare(const Model& model) {
  if (!GlyphEffects::isField(model) && !GlyphEffects::isBaked(model)) return;
  std::vector<SheetPainter::Glyph> glyphs;
  SheetPainter::forEachGlyph(model,
                             [&glyphs](const SheetPainter::Glyph& glyph) { glyphs.push_back(glyph); });
  const QFont font = SheetPainter::font(model);
  std::atomic<size_t> next{0};
  const auto work = [&] {
    for (size_t i = next++; i < glyphs.size(); i = next++) of(model, font, glyphs[i]);
  };
  const unsigned helpers =
      std::min<unsigned>(std::max(1u, std::thread::hardware_concurrency()) - 1,
                         static_cast<unsigned>(glyphs.size() / 8));
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < helpers; ++t) threads.emplace_back(work);
  work();
  for (std::thread& thread : threads) thread.join();
}
