#pragma once

#include <QObject>

// Saving and exporting onto a disk without room: the old files stay byte
// for byte, the user is told the system's reason and the file's name, and
// the window still holds the unsaved work. On a real small file system
// (a tmpfs, mounted only when the tests run as root) and through a device
// that loses what it is given.
class FullDiskTest : public QObject {
  Q_OBJECT

 private slots:
  void saveOnAFullDiskKeepsTheOldFile();
  void exportOnAFullDiskKeepsTheOldFiles_data();
  void exportOnAFullDiskKeepsTheOldFiles();
  void saveThroughALosingDeviceKeepsTheOldFile();
};
