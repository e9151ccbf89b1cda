// Runs the editor's test classes: all of them, or the one named as the
// first argument (further arguments go to QtTest).
#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

#include "CommandTest.h"
#include "DocumentTest.h"
#include "FontExportTest.h"
#include "FullDiskTest.h"
#include "KeepWorkTest.h"
#include "PreviewTest.h"
#include "SheetTest.h"
#include "SpillTest.h"
#include "UndoTest.h"
#include "WindowTest.h"

int main(int argc, char** argv) {
  // The tests' settings (recent files, window geometry) live in a directory
  // of their own, never in the user's.
  const QTemporaryDir settings;
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("fontsheet-tests"));
  DocumentTest document;
  FontExportTest fontExport;
  FullDiskTest fullDisk;
  SheetTest sheet;
  CommandTest command;
  KeepWorkTest keepWork;
  UndoTest undo;
  WindowTest window;
  SpillTest spill;
  PreviewTest preview;
  QObject* const suites[] = {&document, &fontExport, &fullDisk, &sheet, &command, &keepWork,
                             &undo, &window, &spill, &preview};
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
