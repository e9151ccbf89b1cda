#pragma once

#include <QFont>
#include <QRect>
#include <QRectF>
#include <QString>
#include <cstddef>
#include <optional>
#include <unordered_map>

// What the spill check found for each glyph, kept from one check to the
// next: a glyph that only moves by whole pixels inks the same pixels moved
// with it, so after a nudge nothing needs drawing again. Entries are by
// character and by where the baseline falls within a pixel, relative to the
// baseline's whole-pixel part, for one font; giving another font (any
// change of family, size or smoothing) forgets them all. Glyphs more than
// 2^30 pixels away are never kept. Not shared between threads.
class GlyphInkCache {
 public:
  struct Entry {
    QRect ink;       // the inked pixels, empty for a glyph without ink
    QRectF tightBox;  // the font's tight box of the glyph, from its baseline
  };

  // Forgets every entry unless font is the font they were found with.
  void useFont(const QFont& font);
  // The entry of character with its baseline at baseline, if one was kept,
  // moved to that baseline.
  std::optional<Entry> find(const QString& character, const QPointF& baseline) const;
  // Keeps entry (found for character at baseline) for the next checks.
  void store(const QString& character, const QPointF& baseline, const Entry& entry);

 private:
  struct Key {
    QString character;
    double fractionX, fractionY;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  static Key keyOf(const QString& character, const QPointF& baseline);

  QFont font_;
  bool hasFont_ = false;
  std::unordered_map<Key, Entry, KeyHash> entries_;
};
