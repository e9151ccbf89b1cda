#pragma once

#include <QString>

class QFileDevice;
class QIODevice;

// Writing files so that every failure is seen and told with the system's
// reason ("No space left on device"). Qt's file devices report a short
// write without a reason and keep a failed buffered write to themselves
// (QSaveFile::commit then still replaces the old file), so open files with
// QIODevice::Unbuffered, write with all and end with finish before the file
// is committed or renamed.
class FileWrite {
 public:
  // Writes all `size` bytes of `data`, the rest again after a short write
  // (the next try fails with the system's reason). False, with `error` set,
  // when the device takes no more.
  static bool all(QIODevice& device, const char* data, qint64 size, QString* error);

  // Flushes `file`, checks that the file holds every byte written to it
  // and, with `sync`, has the system put it on disk. False, with `error`
  // set, when any of that fails: the file must then not replace another.
  static bool finish(QFileDevice& file, QString* error, bool sync = true);
};
