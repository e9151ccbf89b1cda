/*
 * Builds sets of code points from presets or typed ranges, and compares them with a sheet's text.
 * unite() is the shared step that sorts and removes repeats; typed ranges and additions to a text
 * both pass through it, so their input may come in any order. Text is handled as whole code
 * points, not UTF-16 units, so characters beyond U+FFFF count as one.
 */
#include "sheet/CharacterSet.h"

#include <QChar>
#include <QObject>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;

// Both ends are included.
struct Range {
  char32_t first, last;
};

struct Preset {
  const char* name;
  QList<Range> ranges;
};

// The Vietnamese letters beyond ASCII: those of Latin-1 and Latin
// Extended-A it uses, the horned and stroked letters, and the block of
// letters with tone marks, and the dong sign.
const QList<Range> kVietnamese = {
    {0xC0, 0xC3},     {0xC8, 0xCA},     {0xCC, 0xCD},     {0xD2, 0xD5},     {0xD9, 0xDA},
    {0xDD, 0xDD},     {0xE0, 0xE3},     {0xE8, 0xEA},     {0xEC, 0xED},     {0xF2, 0xF5},
    {0xF9, 0xFA},     {0xFD, 0xFD},     {0x102, 0x103},   {0x110, 0x111},   {0x128, 0x129},
    {0x168, 0x169},   {0x1A0, 0x1A1},   {0x1AF, 0x1B0},   {0x1EA0, 0x1EF9}, {0x20AB, 0x20AB},
};

// Built on the first call, which copies kVietnamese; that call must therefore come after this
// file's static objects are constructed.
const QList<Preset>& presets() {
  static const QList<Preset> list = {
      {"ASCII", {{0x20, 0x7E}}},
      {"Latin-1", {{0x20, 0x7E}, {0xA0, 0xFF}}},
      {"Latin Extended-A", {{0x100, 0x17F}}},
      {"Greek", {{0x370, 0x3FF}}},
      {"Cyrillic", {{0x400, 0x4FF}}},
      {"Vietnamese", kVietnamese},
  };
  return list;
}

// Drops the gaps inside a block, such as the unassigned U+0378 in Greek. Format characters such as
// the soft hyphen U+00AD pass.
bool printable(char32_t c) {
  const QChar::Category category = QChar::category(c);
  return category != QChar::Other_NotAssigned && category != QChar::Other_Control &&
         category != QChar::Other_Surrogate && category != QChar::Other_PrivateUse;
}

// One "U+XXXX" or "XXXX"; false when it is not hexadecimal or lies beyond
// the last code point.
bool parseCodePoint(QString text, char32_t* c) {
  if (text.startsWith(QLatin1String("U+"), Qt::CaseInsensitive)) text = text.mid(2);
  bool ok = false;
  const qulonglong value = text.toULongLong(&ok, 16);
  // The range is checked on the 64-bit value, before the cast: 100000041 would otherwise be cut
  // down to U+0041.
  if (!ok || text.isEmpty() || value > kLastCodePoint) return false;
  *c = static_cast<char32_t>(value);
  return true;
}

}  // namespace

QStringList CharacterSet::presetNames() {
  QStringList names;
  for (const Preset& preset : presets()) names << QString::fromLatin1(preset.name);
  return names;
}

QList<char32_t> CharacterSet::preset(const QString& name) {
  QList<char32_t> set;
  for (const Preset& preset : presets()) {
    if (name != QLatin1String(preset.name)) continue;
    for (const Range& range : preset.ranges) {
      for (char32_t c = range.first; c <= range.last; ++c)
        if (printable(c)) set << c;
    }
    // Puts the ranges in order but does not merge them, so the ranges of one preset must not
    // overlap.
    std::sort(set.begin(), set.end());
  }
  return set;
}

bool CharacterSet::parseRanges(const QString& text, QList<char32_t>* set, QString* error) {
  static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
  // Collected apart from `set`, so that a fault in a later item leaves the caller's set untouched.
  QSet<char32_t> found;
  for (const QString& item : text.split(separators, Qt::SkipEmptyParts)) {
    // A single code point gives one part, which is then both first and last. Spaces separate
    // items, so in "U+0400 - U+04FF" the lone "-" is an item of its own and is refused.
    const QStringList ends = item.split(QLatin1Char('-'));
    char32_t first = 0, last = 0;
    if (ends.size() > 2 || !parseCodePoint(ends.first(), &first) ||
        !parseCodePoint(ends.last(), &last)) {
      *error = QObject::tr("\"%1\" is no code point or range of them (write U+0400-U+04FF; "
                           "code points go up to U+10FFFF)")
                   .arg(item);
      return false;
    }
    // Must come before the size check below, where the unsigned last - first would wrap round.
    if (last < first) {
      *error = QObject::tr("the range %1 runs backwards: write U+%2-U+%3")
                   .arg(item, QString::number(last, 16).toUpper(),
                        QString::number(first, 16).toUpper());
      return false;
    }
    // True only when both ends are surrogates. A range that merely crosses them is accepted and
    // loses them in the loop below: U+D7FF-U+E000 gives two characters.
    if (first <= 0xDFFF && last >= 0xD800 && first >= 0xD800 && last <= 0xDFFF) {
      *error = QObject::tr("%1 holds only surrogates (U+D800-U+DFFF), which are no characters")
                   .arg(item);
      return false;
    }
    // last - first is one less than the number of code points, hence >=: U+0000-U+FFFF as the
    // first item differs by 65535 and just passes.
    if (last - first >= kMostCharacters || found.size() + (last - first) >= kMostCharacters) {
      *error = QObject::tr("%1 holds more than %2 code points, more than a sheet takes")
                   .arg(item)
                   .arg(kMostCharacters);
      return false;
    }
    for (char32_t c = first; c <= last; ++c) {
      if (!QChar::isSurrogate(c)) found.insert(c);
    }
  }
  if (found.isEmpty()) {
    *error = QObject::tr("no code points given (write U+0400-U+04FF)");
    return false;
  }
  *set = unite(*set, QList<char32_t>(found.begin(), found.end()));
  return true;
}

QList<char32_t> CharacterSet::unite(const QList<char32_t>& a, const QList<char32_t>& b) {
  QList<char32_t> all = a + b;
  // std::unique removes only neighbours that are equal, so the sort has to come first: C, A and A
  // become A, A, C and then A, C.
  std::sort(all.begin(), all.end());
  all.erase(std::unique(all.begin(), all.end()), all.end());
  return all;
}

QString CharacterSet::added(const QString& text, const QList<char32_t>& set) {
  const QList<uint> present = text.toUcs4();
  const QSet<uint> there(present.begin(), present.end());
  QString result = text;
  // Uniting with an empty list sorts the set and removes its repeats: "BA" with C, A, C becomes
  // "BAC".
  for (char32_t c : unite({}, set)) {
    if (!there.contains(c)) result += QString::fromUcs4(&c, 1);
  }
  return result;
}

// A second set marks what has been reported, so a third occurrence adds nothing. The order is that
// of the second occurrences: "ABBA" gives B, then A.
QList<char32_t> CharacterSet::duplicates(const QString& text) {
  QSet<uint> seen, repeated;
  QList<char32_t> found;
  for (uint c : text.toUcs4()) {
    if (QChar::isSpace(c)) continue;
    if (!seen.contains(c)) {
      seen.insert(c);
    } else if (!repeated.contains(c)) {
      repeated.insert(c);
      found << c;
    }
  }
  return found;
}

QString CharacterSet::name(char32_t c) {
  const QString shown = QChar::isPrint(c) ? QString::fromUcs4(&c, 1) : QString();
  // Padded to at least four digits; longer codes keep theirs, as in U+1F600. An unprintable
  // character is named by this code alone.
  const QString code = QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
  return shown.isEmpty() ? code : QStringLiteral("\"%1\" (%2)").arg(shown, code);
}
