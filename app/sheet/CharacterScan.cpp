/*
 * Gathers the distinct glyphs of a list of files and folders. One Scanner takes the paths in
 * order, feeds each file in blocks through a strict UTF-8 decoder and marks what is new in a table
 * with one entry per code point. A file's finds stay pending until the file is settled, then are
 * kept or dropped together, so a file that turns out broken adds nothing. Walking the table at the
 * end gives code-point order without a sort.
 */
#include "sheet/CharacterScan.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <cstdint>
#include <vector>

#include "sheet/CharacterSet.h"

namespace {

constexpr char32_t kCodePoints = 0x110000;
constexpr qint64 kBlock = 1 << 20;

// A strict UTF-8 decoder fed block by block (RFC 3629: no overlong forms,
// no surrogates, nothing beyond U+10FFFF).
class Utf8Decoder {
 public:
  // Takes one byte at `offset`; true when it ends a code point, put in *c.
  // A fault sets failed() and the offset of the character it is in.
  bool take(unsigned char byte, qint64 offset, char32_t* c) {
    if (needed_ == 0) {
      // The lead byte's place is kept because a fault may show only later: in 41 E2 41 the third
      // byte is wrong, but the offset reported is 1, where the character begins.
      start_ = offset;
      low_ = 0x80, high_ = 0xBF;
      if (byte < 0x80) {
        *c = byte;
        return true;
      }
      if (byte >= 0xC2 && byte <= 0xDF) {
        needed_ = 1, code_ = byte & 0x1F;
      } else if (byte >= 0xE0 && byte <= 0xEF) {
        needed_ = 2, code_ = byte & 0x0F;
        // Narrower bounds for the second byte carry the strict rules: after E0, anything below A0
        // would be an overlong form, and after ED, anything above 9F a surrogate.
        if (byte == 0xE0) low_ = 0xA0;
        if (byte == 0xED) high_ = 0x9F;
      } else if (byte >= 0xF0 && byte <= 0xF4) {
        needed_ = 3, code_ = byte & 0x07;
        // Likewise, F0 with less than 90 would encode a value below U+10000, and F4 with more than
        // 8F one beyond U+10FFFF.
        if (byte == 0xF0) low_ = 0x90;
        if (byte == 0xF4) high_ = 0x8F;
      } else {
        return fail();
      }
      return false;
    }
    if (byte < low_ || byte > high_) return fail();
    low_ = 0x80, high_ = 0xBF;
    // Each further byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    code_ = (code_ << 6) | (byte & 0x3F);
    if (--needed_ > 0) return false;
    *c = code_;
    return true;
  }
  // Whether the text ends inside a character.
  bool unfinished() const { return needed_ > 0; }
  bool failed() const { return failed_; }
  qint64 faultOffset() const { return start_; }

 private:
  bool fail() {
    failed_ = true;
    return false;
  }
  int needed_ = 0;
  char32_t code_ = 0;
  unsigned char low_ = 0x80, high_ = 0xBF;
  qint64 start_ = 0;
  bool failed_ = false;
};

bool isGlyph(char32_t c) {
  return c >= 0x20 && !(c >= 0x7F && c <= 0x9F) && c != 0xFEFF;
}

class Scanner {
 public:
  explicit Scanner(const CharacterScan::Progress& progress)
      : progress_(progress), state_(kCodePoints, kUnseen) {}

  // False when the scan must stop (cancelled or capped).
  bool scanPath(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
      result_.skipped << QObject::tr("%1 does not exist").arg(path);
      return true;
    }
    if (!info.isDir()) return scanFile(path);
    // The iterator does not sort, so which characters a capped scan keeps can depend on the order
    // the folder lists its files in.
    QDirIterator files(path, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (files.hasNext()) {
      if (!scanFile(files.next())) return false;
    }
    return true;
  }

  CharacterScan::Result finish() {
    for (char32_t c = 0; c < kCodePoints; ++c)
      if (state_[c] == kTaken) result_.characters << c;
    return std::move(result_);
  }

 private:
  // kInThisFile keeps a character from being queued twice in one file, yet lets drop() undo it
  // without touching what earlier files gave.
  enum State : std::uint8_t { kUnseen, kTaken, kInThisFile };

  bool scanFile(const QString& path) {
    ++result_.files;
    // A pipe waits for a writer for ever, a device such as /dev/zero never
    // ends.
    if (!QFileInfo(path).isFile()) {
      result_.skipped << QObject::tr("%1 is not a regular file (a device, pipe or socket): "
                                     "nothing read")
                             .arg(path);
      return report();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      result_.skipped << QObject::tr("%1 cannot be read: %2").arg(path, file.errorString());
      return report();
    }
    Utf8Decoder decoder;
    qint64 offset = 0;
    QByteArray block;
    bool going = true;
    while (going && !decoder.failed()) {
      block = file.read(kBlock);
      if (block.isEmpty()) break;
      for (qsizetype i = 0; i < block.size() && !decoder.failed(); ++i) {
        char32_t c = 0;
        if (!decoder.take(static_cast<unsigned char>(block[i]), offset + i, &c) || !isGlyph(c) ||
            state_[c] != kUnseen)
          continue;
        // Reached only for a new glyph, so a full set still lets files pass that repeat known
        // characters.
        if (taken_ + static_cast<qsizetype>(pending_.size()) == CharacterSet::kMostCharacters) {
          result_.capped =
              QObject::tr("stopped at %1 distinct characters, in %2: no sheet takes more; the "
                          "characters found first are kept")
                  .arg(CharacterSet::kMostCharacters)
                  .arg(path);
          going = false;
          break;
        }
        state_[c] = kInThisFile;
        pending_.push_back(c);
      }
      offset += block.size();
      result_.bytes += block.size();
      if (going) going = report();
    }
    // read() returns an empty block both at the end and on an error, so the error is looked for
    // first.
    if (file.error() != QFileDevice::NoError) {
      result_.skipped << QObject::tr("%1 cannot be read: %2").arg(path, file.errorString());
      drop();
    } else if (decoder.failed() || (going && decoder.unfinished())) {
      result_.skipped << QObject::tr("%1 is not UTF-8 text (byte %2): nothing taken from it")
                             .arg(path)
                             .arg(decoder.faultOffset());
      drop();
    } else if (!result_.cancelled) {
      keep();
    } else {
      drop();
    }
    return going && report();
  }

  bool report() {
    if (progress_ && !progress_(result_.files, result_.bytes)) result_.cancelled = true;
    return !result_.cancelled;
  }

  void keep() {
    for (char32_t c : pending_) state_[c] = kTaken;
    taken_ += static_cast<qsizetype>(pending_.size());
    pending_.clear();
  }
  void drop() {
    for (char32_t c : pending_) state_[c] = kUnseen;
    pending_.clear();
  }

  // Only a reference: the callable must outlive the Scanner, as it does within scan().
  const CharacterScan::Progress& progress_;
  CharacterScan::Result result_;
  std::vector<State> state_;
  std::vector<char32_t> pending_;  // new in the file being read
  qsizetype taken_ = 0;
};

}  // namespace

CharacterScan::Result CharacterScan::scan(const QStringList& paths, const Progress& progress) {
  Scanner scanner(progress);
  for (const QString& path : paths) {
    if (!scanner.scanPath(path)) break;
  }
  return scanner.finish();
}
