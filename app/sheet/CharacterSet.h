#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Sets of characters for a sheet's text, by Unicode code point: the
// presets a script needs, ranges such as "U+0400-U+04FF", and a text's own
// characters. A set holds each code point once, in code-point order.
class CharacterSet {
 public:
  // The most characters a set may hold: far more than a script needs (the
  // common Chinese characters are about 8,000), far fewer than would make
  // any sheet a game could load.
  static constexpr qsizetype kMostCharacters = 65536;

  // The names of the presets, in the order a menu shows them: "ASCII"
  // (the printable characters from the space to "~"), "Latin-1" (ASCII and
  // the printable Latin-1 Supplement), "Latin Extended-A" (Czech, Polish,
  // Turkish... beyond Latin-1), "Greek", "Cyrillic" (the whole block) and
  // "Vietnamese" (the letters and tone marks Vietnamese adds to ASCII).
  // Only assigned, printable characters; take several for their union.
  static QStringList presetNames();
  // The preset of that name; empty for a name that is none.
  static QList<char32_t> preset(const QString& name);

  // The code points of ranges written "U+0400-U+04FF", single ones written
  // "U+20AC", separated by commas or spaces ("U+" optional, hexadecimal,
  // any case). False, with `error` naming the fault, for a range that runs
  // backwards, a code point beyond U+10FFFF, a surrogate (U+D800-U+DFFF,
  // no character), more than kMostCharacters code points, or anything
  // else; `set` is then left as it was.
  static bool parseRanges(const QString& text, QList<char32_t>* set, QString* error);

  // The union of two sets.
  static QList<char32_t> unite(const QList<char32_t>& a, const QList<char32_t>& b);

  // `text` with each character of `set` that it lacks appended, in code-
  // point order: the characters already there keep their cells.
  static QString added(const QString& text, const QList<char32_t>& set);

  // The characters that stand more than once in `text`, in the order they
  // first repeat, each once: one code point, one cell, so each is described
  // from its first cell only. Spaces, which fill places (as the default
  // text's last one does), are not counted.
  static QList<char32_t> duplicates(const QString& text);
  // "A" (U+0041) for people.
  static QString name(char32_t c);
};
