// Runs the editor's test classes: all of them, or the one named as the
// first argument (further arguments go to QtTest).
#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

#include "TestSuites.h"

int main(int argc, char** argv) {
  // The tests' settings (recent files, window geometry) live in a directory
  // of their own, never in the user's.
  const QTemporaryDir settings;
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("fontsheet-tests"));
  // One object of each class, alive for the whole run, in the list's order.
#define FONTSHEET_MAKE_SUITE(Class) Class the##Class;
  FONTSHEET_TEST_SUITES(FONTSHEET_MAKE_SUITE)
#define FONTSHEET_SUITE_ADDRESS(Class) &the##Class,
  QObject* const suites[] = {FONTSHEET_TEST_SUITES(FONTSHEET_SUITE_ADDRESS)};
  const char* only = argc > 1 && argv[1][0] != '-' ? argv[1] : nullptr;
  QStringList args = QApplication::arguments();
  if (only) args.removeAt(1);
  int failed = 0;
  bool ran = false;
  for (QObject* suite : suites) {
    if (only && std::strcmp(suite->metaObject()->className(), only) != 0) continue;
    ran = true;
    failed += QTest::qExec(suite, args);
  }
  return ran ? failed : 1;
}
