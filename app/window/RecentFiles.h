#pragma once

#include <QStringList>

// The documents opened or saved last, most recent first, kept in the
// application's QSettings and shared by every window.
class RecentFiles {
 public:
  static constexpr int kMaximum = 10;

  static QStringList list();
  // Puts the file first (as an absolute path), dropping an older entry for
  // it and any beyond the maximum.
  static void add(const QString& path);
  static void remove(const QString& path);
  static void clear();
};
