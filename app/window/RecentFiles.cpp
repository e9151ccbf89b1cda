/*
 * Keeps the paths as one string list in QSettings. Each change reads the list, alters it and
 * stores it whole, with no copy held between calls.
 */
#include "window/RecentFiles.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const char* const kKey = "recentFiles";

void store(const QStringList& files) {
  QSettings().setValue(QLatin1String(kKey), files);
}

}  // namespace

QStringList RecentFiles::list() {
  return QSettings().value(QLatin1String(kKey)).toStringList().mid(0, kMaximum);
}

void RecentFiles::add(const QString& path) {
  // Entries are compared as strings, so add() and remove() must both use the absolute path.
  const QString absolute = QFileInfo(path).absoluteFilePath();
  QStringList files = list();
  files.removeAll(absolute);
  files.prepend(absolute);
  store(files.mid(0, kMaximum));
}

void RecentFiles::remove(const QString& path) {
  QStringList files = list();
  files.removeAll(QFileInfo(path).absoluteFilePath());
  store(files);
}

void RecentFiles::clear() {
  store({});
}
