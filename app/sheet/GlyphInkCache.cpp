/*
 * Keeps ink rectangles relative to the whole-pixel part of the baseline, so one entry serves each
 * position with the same fraction. store() subtracts that part and find() adds back the one of the
 * new baseline: ink starting at x 12 for baseline 10.25 is kept as 2 and found as 17 for baseline
 * 15.25. The key holds no font, so useFont() has to come before either when the font may have
 * changed.
 */
#include "sheet/GlyphInkCache.h"

#include <QHash>
#include <cmath>
#include <functional>

namespace {

// Baselines beyond this are not kept: their whole part would not fit an int.
constexpr double kFarthest = 1 << 30;

bool keepable(const QPointF& point) {
  // NaN fails both comparisons, so it is turned away too.
  return std::abs(point.x()) < kFarthest && std::abs(point.y()) < kFarthest;
}

QPoint wholePart(const QPointF& point) {
  // Floor, unlike a plain cast, rounds down below zero as well: -0.25 gives -1, matching the
  // fraction 0.75 in keyOf().
  return QPoint(static_cast<int>(std::floor(point.x())), static_cast<int>(std::floor(point.y())));
}

}  // namespace

void GlyphInkCache::useFont(const QFont& font) {
  if (hasFont_ && font_ == font && font_.styleStrategy() == font.styleStrategy()) return;
  entries_.clear();
  font_ = font;
  hasFont_ = true;
}

GlyphInkCache::Key GlyphInkCache::keyOf(const QString& character, const QPointF& baseline) {
  return Key{character, baseline.x() - std::floor(baseline.x()),
             baseline.y() - std::floor(baseline.y())};
}

std::size_t GlyphInkCache::KeyHash::operator()(const Key& key) const {
  const std::hash<double> hash;
  // The different factors keep two equal fractions from cancelling out in the exclusive or.
  return qHash(key.character) ^ hash(key.fractionX) * 31 ^ hash(key.fractionY) * 1009;
}

std::optional<GlyphInkCache::Entry> GlyphInkCache::find(const QString& character,
                                                        const QPointF& baseline) const {
  if (!keepable(baseline)) return std::nullopt;
  const auto found = entries_.find(keyOf(character, baseline));
  if (found == entries_.end()) return std::nullopt;
  Entry entry = found->second;
  if (!entry.ink.isEmpty()) entry.ink.translate(wholePart(baseline));
  return entry;
}

void GlyphInkCache::store(const QString& character, const QPointF& baseline, const Entry& entry) {
  if (!keepable(baseline)) return;
  Entry kept = entry;
  if (!kept.ink.isEmpty()) kept.ink.translate(-wholePart(baseline));
  entries_[keyOf(character, baseline)] = kept;
}
