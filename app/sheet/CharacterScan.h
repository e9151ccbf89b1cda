#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The characters that a game's own files use (its worlds, scripts and
// texts): every code point of the files named, and of the files in the
// folders named and their subfolders (hidden ones and symbolic links to
// folders left out), once, in code-point order, so that a sheet of them
// draws every string the game shows. Line breaks, tabs and the other
// control characters, and a byte-order mark, are no glyphs and are left
// out. Reads the files in blocks, so a file of any size takes a block's
// memory.
class CharacterScan {
 public:
  // Called now and then with the files and bytes read so far; returning
  // false cancels the scan.
  using Progress = std::function<bool(qint64 files, qint64 bytes)>;

  struct Result {
    QList<char32_t> characters;  // in code-point order
    // One sentence per file that gave nothing: not UTF-8 (with the byte
    // offset of the first fault) or unreadable, each naming the file.
    QStringList skipped;
    // Set when the scan stopped at CharacterSet::kMostCharacters distinct
    // characters (those found first are kept) and why.
    QString capped;
    bool cancelled = false;  // the characters found so far are kept
    qint64 files = 0;        // the files read, skipped ones included
    qint64 bytes = 0;
  };

  static Result scan(const QStringList& paths, const Progress& progress = nullptr);
};
