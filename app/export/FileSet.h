#pragma once

#include <QString>
#include <memory>
#include <vector>

class QIODevice;

// Writes the files of one export so that either all of them replace their
// targets or none does. Each file is written to a temporary beside its
// target; commit flushes them all to disk together (their syncs run side by
// side, so the file system commits them at once), keeps a link to every
// file it will replace, then moves the new files into place one after the
// other and, should a move fail, puts every replaced file back. A replaced
// file's permissions carry over; a new file gets those the umask allows. A
// path that is a symbolic link is written through: the file it leads to is
// replaced, the link stays. A
// set destroyed without a successful commit removes its temporaries and
// leaves the targets untouched.
class FileSet {
 public:
  FileSet();
  ~FileSet();
  FileSet(const FileSet&) = delete;
  FileSet& operator=(const FileSet&) = delete;

  // A device to write the file for `path` to, owned by the set and valid
  // until commit or destruction; null, with `error` naming the file and the
  // cause, when `path` is a folder or no temporary can be made there (such
  // as in a directory that does not exist).
  QIODevice* add(const QString& path, QString* error);

  // Moves every file into place. False, with `error` set and every target
  // as it was before, when a file cannot be finished or moved.
  bool commit(QString* error);

 private:
  struct Entry;
  std::vector<std::unique_ptr<Entry>> entries_;
};
