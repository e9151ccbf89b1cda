/*
 * Pushes a buffer out in as many writes as the device needs, then checks the file's size against
 * its write position. Both steps stop at the first failure.
 */
#include "sheet/FileWrite.h"

#include <unistd.h>

#include <QFileDevice>
#include <QObject>
#include <cerrno>
#include <cstring>

bool FileWrite::all(QIODevice& device, const char* data, qint64 size, QString* error) {
  while (size > 0) {
    const qint64 written = device.write(data, size);
    // Zero counts as failure too, or a device that takes nothing would keep the loop running
    // forever.
    if (written <= 0) {
      *error = device.errorString();
      return false;
    }
    data += written;
    size -= written;
  }
  return true;
}

bool FileWrite::finish(QFileDevice& file, QString* error, bool sync) {
  // The position stands for the byte count, which holds only for a file written from its start
  // without seeking.
  const qint64 written = file.pos();
  if (!file.flush() || file.error() != QFileDevice::NoError) {
    *error = file.errorString();
    return false;
  }
  if (sync && ::fsync(file.handle()) != 0) {
    *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
  }
  // A device may take bytes that never reach the file.
  if (file.size() != written) {
    *error = QObject::tr("only %1 of %2 bytes reached the file (%3)")
                 .arg(file.size())
                 .arg(written)
                 .arg(file.errorString());
    return false;
  }
  return true;
}
